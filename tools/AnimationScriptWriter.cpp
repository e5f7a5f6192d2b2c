// Animation script writer.
#include "tools/AnimationScriptWriter.h"

#include "tools/TableWriter.h"

#include <algorithm>

namespace kesto {

namespace {

    // Turns actions with their frames into rows of text fields and then into an encoded record
    // table. AnimationScriptLines sizes the frame columns by the longest action, and
    // EncodeAnimationScript checks the frame limit before it builds those lines, because the
    // column names run from A to Z.
    constexpr size_t kMaxFrames = 26;

    std::string Letter(size_t frame) { return std::string(1, static_cast<char>('A' + frame)); }

    // Fills up short actions with "0" so that a row has as many fields as the header. With 3
    // columns, an action of one frame showing image 7 gives "7", "0", "0".
    template <class TValue>
    void AddColumns(
        std::vector<std::string>& values, size_t columns, const TScriptAction& action, TValue value)
    {
        for (size_t i = 0; i < columns; ++i)
            values.push_back(i < action.Frames.size() ? std::to_string(value(action.Frames[i])) : "0");
    }

} // namespace

std::vector<std::string> AnimationScriptLines(std::span<const TScriptAction> actions)
{
    size_t columns = 0;
    for (const TScriptAction& action : actions)
        columns = std::max(columns, action.Frames.size());
    // Five fixed fields come before three blocks of frame columns, so a longest action of 4 frames
    // makes 5 + 3 * 4 = 17 fields. The AddColumns calls below must keep this block order.
    std::vector<std::string> header { "Name", "Action", "Direction", "Frame", "FrameTime" };
    for (const char* suffix : { "F", "px", "py" })
        for (size_t i = 0; i < columns; ++i)
            header.push_back(Letter(i) + suffix);
    std::vector<std::string> lines { JoinRow(header) };
    for (size_t row = 0; row < actions.size(); ++row) {
        const TScriptAction& action = actions[row];
        std::vector<std::string> values { std::to_string(row + 1), action.Action,
            "DR_" + std::to_string(action.Direction), std::to_string(action.Frames.size()),
            std::to_string(action.FrameTime) };
        AddColumns(values, columns, action, [](const TScriptFrame& f) { return f.Image; });
        AddColumns(values, columns, action, [](const TScriptFrame& f) { return f.Px; });
        AddColumns(values, columns, action, [](const TScriptFrame& f) { return f.Py; });
        lines.push_back(JoinRow(values));
    }
    return lines;
}

std::optional<std::vector<uint8_t>> EncodeAnimationScript(std::span<const TScriptAction> actions)
{
    for (const TScriptAction& action : actions)
        if (action.Frames.size() > kMaxFrames)
            return std::nullopt;
    return EncodeRecordTable(AnimationScriptLines(actions));
}

} // namespace kesto
