// TMessageBoxWindow: modal message boxes drawn inside the game window over the last picture.
#pragma once

#include "platform/MessageBox.h"

#include <string>
#include <vector>

namespace kesto {

class TFontService;
class TMainLoop;

struct TBoxRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Contains(int x, int y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
};

/// Where a shown box and its buttons are, in picture pixels.
struct TMessageBoxLayout {
    TBoxRect Box;
    std::vector<TBoxRect> Buttons;
    std::vector<TMsgResult> Results;
};

/// Shows each box over the last presented picture, so it works in full screen too, and returns only
/// when the player answers: by clicking a button, Enter or Space on the focused one, Tab or the arrow
/// keys to move the focus, Esc for Cancel (or OK on a box with only OK). Meanwhile the loop keeps
/// running window timers and sockets, the frame timer pauses and input reaches only the box. When the
/// box goes, the picture under it is presented again.
class TMessageBoxWindow final : public IMessageBoxes {
public:
    /// `family` and `pixelSize` choose the face through the font service.
    TMessageBoxWindow(TMainLoop& loop, TFontService& fonts, std::string family = "Arial", int pixelSize = 12);

    TMsgResult Show(std::string_view text, std::string_view caption, TMsgButtons buttons) override;
    TMsgResult ShowUtf8(std::string_view text, std::string_view caption, TMsgButtons buttons) override;

    /// The innermost box on screen now; nothing when none is shown.
    const TMessageBoxLayout* Current() const { return FShown.empty() ? nullptr : FShown.back(); }

private:
    class TBox;

    TMainLoop& FLoop;
    TFontService& FFonts;
    std::string FFamily;
    int FPixelSize;
    std::vector<const TMessageBoxLayout*> FShown;
};

} // namespace kesto
