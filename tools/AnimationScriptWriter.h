// Writes animation scripts ("<number>.atd"): record tables of the frames of each action and direction.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kesto {

struct TScriptFrame {
    int32_t Image = 0; ///< frame number: sprite group * 500 + image in the group's libraries
    int32_t Px = 0;
    int32_t Py = 0;
};

/// One action in one direction.
struct TScriptAction {
    std::string Action; ///< the action's name: "TURN", "MOVE", "HIT10R" ...
    int32_t Direction = 0; ///< 0..7
    int32_t FrameTime = 10; ///< game ticks a frame is shown
    std::vector<TScriptFrame> Frames;
};

/// The lines of the table: the header "Name,Action,Direction,Frame,FrameTime" with the frame columns
/// "AF".. , "Apx".., "Apy".. as far as the longest action needs, then one row "1", "2", ... an action.
std::vector<std::string> AnimationScriptLines(std::span<const TScriptAction> actions);

/// The record table of those lines; nothing when an action has more than 26 frames or a line does not
/// fit a record.
std::optional<std::vector<uint8_t>> EncodeAnimationScript(std::span<const TScriptAction> actions);

} // namespace kesto
