// TAnimater: the animation scripts ("<number>.atd" record tables) and the frames of every action they hold.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IMessageBoxes;
class TPathResolver;
class TStringDb;

/// Most frames one action in one direction can have (the frame letters A..Z).
inline constexpr int32_t kAnimationMaxFrames = 26;
/// Script numbers looked for at start: "0.atd" .. "150.atd".
inline constexpr int32_t kAnimationLastScript = 150;
/// The direction of a row whose "Direction" is none of "DR_0" .. "DR_7": the "no direction" value 8,
/// so callers that look for a record by direction 0..7 never pick it, while its action still counts.
inline constexpr int32_t kAnimationNoDirection = 8;

/// One action in one direction: which images of the actor's sprite library it shows, where and how long.
struct TAnimationRecord {
    int32_t Action = 0;
    int32_t Direction = 0;
    /// 0 .. kAnimationMaxFrames; the entries of the frame arrays past it are 0.
    int32_t FrameCount = 0;
    /// Game ticks each frame is shown.
    int32_t FrameTime = 0;
    std::array<int32_t, kAnimationMaxFrames> Frames {};
    std::array<int32_t, kAnimationMaxFrames> FramePx {};
    std::array<int32_t, kAnimationMaxFrames> FramePy {};
};

using TAnimationList = std::vector<TAnimationRecord>;

/// The code of an action name ("HELLO" 5, "TURN5" 15, "HIT10R" 51 ...), compared ignoring case; nothing
/// for a name outside the action table.
std::optional<int32_t> AnimationActionCode(std::string_view name);

/// 0..7 for "DR_0" .. "DR_7" (ignoring case), else kAnimationNoDirection.
int32_t AnimationDirection(std::string_view text);

/// The records of one script table: rows "1", "2", ... up to the first missing one (at most 1000), rows
/// with an unknown action skipped.
TAnimationList ReadAnimationScript(TStringDb& table);

/// All animation scripts of the game folder, read once at start.
class TAnimater {
public:
    /// Reads every "<n>.atd" (n = 0 .. 150) that exists in the game folder.
    TAnimater(TPathResolver& files, IMessageBoxes& boxes);

    /// The records of script `number`; when that script was not loaded, those of the lowest numbered
    /// script present; an empty list when there is none at all.
    const TAnimationList& GetAnimation(int32_t number) const;
    /// True when the list GetAnimation(0) gives holds a record of `action`.
    bool HasAction(int32_t action) const;

    /// Appends the records of one script file to `list`.
    static void LoadFromFile(
        TPathResolver& files, IMessageBoxes& boxes, std::string_view fileName, TAnimationList& list);

private:
    struct TScript {
        int32_t Number;
        TAnimationList Records;
    };

    std::vector<TScript> FScripts; ///< in number order
    TAnimationList FNone;
};

} // namespace kesto
