// What the help and NPC windows draw of a page the same way: the title, the text over the labels and
// the picture.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace kesto {

class TA2Button;
class TA2FontClass;
class TA2ILabel;
class TA2Image;
class TA2Label;
class TComponent;

/// Binds the page labels "A2Label1".. (white text) and the command buttons "btnCommand1".. (text in
/// 0x7FFF, `hoverColor` under the mouse; a click calls `click` with the button's index).
void BindPageControls(const TComponent& form, std::span<TA2Label*> labels, std::span<TA2Button*> buttons,
    uint16_t hoverColor, const std::function<void(int32_t)>& click);

/// The picture label shows the image at its place (the title and the page's picture).
void ShowImageIn(TA2ILabel& label, const TA2Image& image);

/// The image cleared, then the text centred in it, `raise` pixels above the middle, in the colour.
void DrawPageTitle(
    TA2Image& image, TA2FontClass& fonts, std::string_view text, uint16_t color, int32_t raise);

/// The text with its line breaks as spaces, broken over the labels in turn: each takes what fits into
/// its width plus a tenth; what is left after the last one is dropped.
void SpreadOverLabels(std::span<TA2Label* const> labels, TA2FontClass& fonts, std::string_view text);

/// The image cleared, then the inked part of the picture centred in it (what does not fit is cut); a
/// missing picture leaves it clear.
void DrawPagePicture(TA2Image& image, const TA2Image* picture);

} // namespace kesto
