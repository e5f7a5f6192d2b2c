// Reading animation scripts and looking up their records.
#include "res/Animater.h"

#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "platform/StringList.h"
#include "res/StringDb.h"

#include <algorithm>

namespace kesto {

namespace {

    // Turns script tables into animation records and serves them by script number. The TAnimater
    // constructor goes through the possible file names and loads each one found; LoadFromFile
    // fills a string table, and ReadAnimationScript makes one record of each row whose action name
    // has a code. The scripts are not changed after construction, so GetAnimation and HasAction
    // only search them.
    constexpr int kMaxRows = 1000;

    struct TActionName {
        std::string_view Name;
        int32_t Code;
    };

    // Names that stand alone; the numbered runs ("TURN1" .. "TURN9" ...) follow from kActionRuns.
    constexpr TActionName kActions[] = {
        { "DIE", 1 },
        { "STRUCTED", 2 },
        { "SEATDOWN", 3 },
        { "STANDUP", 4 },
        { "HELLO", 5 },
        { "TURN", 10 },
        { "MOVE", 20 },
        { "HIT", 30 },
        { "TURNNING", 40 },
        { "HIT10", 50 },
        { "HIT10R", 51 },
        { "HIT11", 52 },
        { "HIT11R", 53 },
        { "SHIT1", 54 },
        { "SHIT1R", 55 },
        { "SHIT2", 56 },
        { "SHIT2R", 57 },
        { "SHIT3", 58 },
        { "SHIT3R", 59 },
        { "SHIT4", 60 },
        { "SHIT4R", 61 },
    };

    // A base name followed by one digit 1..9 is the base's code plus the digit.
    constexpr TActionName kActionRuns[] = {
        { "TURN", 10 },
        { "MOVE", 20 },
        { "HIT", 30 },
        { "TURNNING", 40 },
    };

    std::optional<int32_t> FindAction(std::string_view name)
    {
        for (const TActionName& action : kActions)
            if (SameTextAscii(action.Name, name))
                return action.Code;
        return std::nullopt;
    }

    // Handles the runs: "TURN5" splits into "TURN" and 5 and gives 10 + 5 = 15. A final 0 is
    // refused, so "TURN0" has no code. With one digit and bases ten apart, the runs cannot
    // overlap.
    std::optional<int32_t> FindNumberedAction(std::string_view name)
    {
        // The size test comes first because back() needs a non-empty name.
        if (name.size() < 2 || name.back() < '1' || name.back() > '9')
            return std::nullopt;
        std::string_view base = name.substr(0, name.size() - 1);
        for (const TActionName& run : kActionRuns)
            if (SameTextAscii(run.Name, base))
                return run.Code + (name.back() - '0');
        return std::nullopt;
    }

    // Builds a column name from the frame's letter: frame 0 with "px" is "Apx", frame 25 with "F"
    // is "ZF". The frame must be 0 to 25 to stay within the letters.
    std::string FrameField(int frame, std::string_view suffix)
    {
        return std::string(1, static_cast<char>('A' + frame)).append(suffix);
    }

    TAnimationRecord ReadRecord(TStringDb& table, const std::string& key, int32_t action)
    {
        TAnimationRecord record;
        record.Action = action;
        record.Direction = AnimationDirection(table.GetFieldValue(key, "Direction"));
        // The clamp keeps the loop below inside the frame arrays and the letters A to Z: a count
        // of 30 reads 26 frames, and a negative one reads none.
        record.FrameCount = std::clamp(table.GetFieldInt(key, "Frame"), 0, kAnimationMaxFrames);
        record.FrameTime = table.GetFieldInt(key, "FrameTime");
        for (int i = 0; i < record.FrameCount; ++i) {
            auto at = static_cast<size_t>(i);
            record.Frames[at] = table.GetFieldInt(key, FrameField(i, "F"));
            record.FramePx[at] = table.GetFieldInt(key, FrameField(i, "px"));
            record.FramePy[at] = table.GetFieldInt(key, FrameField(i, "py"));
        }
        return record;
    }

} // namespace

std::optional<int32_t> AnimationActionCode(std::string_view name)
{
    if (auto code = FindAction(name))
        return code;
    return FindNumberedAction(name);
}

int32_t AnimationDirection(std::string_view text)
{
    // The length is tested first, so text[3] exists when it is read.
    if (text.size() != 4 || !SameTextAscii(text.substr(0, 3), "DR_") || text[3] < '0' || text[3] > '7')
        return kAnimationNoDirection;
    return text[3] - '0';
}

TAnimationList ReadAnimationScript(TStringDb& table)
{
    TAnimationList list;
    // Rows are looked up by their number as text, starting at 1. An empty "Name" ends the table
    // even if later rows exist, whereas an unknown action drops just its own row.
    for (int row = 1; row <= kMaxRows; ++row) {
        std::string key = std::to_string(row);
        if (table.GetFieldValue(key, "Name").empty())
            break;
        if (auto action = AnimationActionCode(table.GetFieldValue(key, "Action")))
            list.push_back(ReadRecord(table, key, *action));
    }
    return list;
}

TAnimater::TAnimater(TPathResolver& files, IMessageBoxes& boxes)
{
    // Counting upwards keeps FScripts in number order, which GetAnimation relies on when it falls
    // back to the first script.
    for (int32_t number = 0; number <= kAnimationLastScript; ++number) {
        std::string fileName = std::to_string(number) + ".atd";
        auto path = files.Find(fileName);
        if (!path || FileSizeOf(*path) < 0)
            continue;
        TScript script { number, {} };
        LoadFromFile(files, boxes, fileName, script.Records);
        // A script that gave no records is still stored, so asking for its number returns its
        // empty list and not the fallback.
        FScripts.push_back(std::move(script));
    }
}

// The reference points into this object and is valid as long as it lives; FNone exists so that
// there is a list to refer to when no script was loaded.
const TAnimationList& TAnimater::GetAnimation(int32_t number) const
{
    if (FScripts.empty())
        return FNone;
    // Numbers may have gaps, so the position in FScripts is not the script number. With only 3 and
    // 7 loaded, asking for 5 gives the records of 3.
    auto found = std::find_if(FScripts.begin(), FScripts.end(),
        [number](const TScript& script) { return script.Number == number; });
    return found == FScripts.end() ? FScripts.front().Records : found->Records;
}

bool TAnimater::HasAction(int32_t action) const
{
    const TAnimationList& list = GetAnimation(0);
    // Any direction counts, including rows marked kAnimationNoDirection.
    return std::any_of(list.begin(), list.end(),
        [action](const TAnimationRecord& record) { return record.Action == action; });
}

void TAnimater::LoadFromFile(
    TPathResolver& files, IMessageBoxes& boxes, std::string_view fileName, TAnimationList& list)
{
    TStringDb table(boxes);
    table.LoadFromFile(files, fileName);
    TAnimationList records = ReadAnimationScript(table);
    // Appending keeps what the caller's list already holds, so several files can be gathered into
    // one list.
    list.insert(list.end(), records.begin(), records.end());
}

} // namespace kesto
