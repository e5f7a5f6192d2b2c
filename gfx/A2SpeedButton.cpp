// Drawing of skinned speed button frames.
#include "gfx/A2SpeedButton.h"

#include "forms/Application.h"
#include "gfx/A2Img.h"

namespace kesto {

// Paints the frame into the button's own 16-bit bitmap and then draws that onto the surface. Draw
// clears the bitmap to black, lets the flat or the push-button path paint over it, and converts
// the result to an image; a transparent draw skips whatever stayed black.
TA2SpeedButton::TA2SpeedButton(TComponent& owner)
    : TSpeedButton(owner)
    , TA2Control(static_cast<TControl&>(*this))
{
}

void TA2SpeedButton::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    if (FFaceBitmap.Width() != Width() || FFaceBitmap.Height() != Height())
        FFaceBitmap = TBitmap(Width(), Height(), TPixelFormat::Pf16bit);
    TRect face { 0, 0, Width(), Height() };
    FillBitmapRect(FFaceBitmap, face, 0);
    if (Flat()) {
        if (!DrawFlatFace(face))
            return;
    } else {
        DrawPushFace(face);
    }
    TA2Image image;
    image.LoadFromGraphic(FFaceBitmap);
    surface.DrawImage(&image, x, y, Transparent());
}

bool TA2SpeedButton::DrawFlatFace(const TRect& face)
{
    bool down = ShowsDown();
    bool hot = Application() != nullptr && Application()->ControlUnderMouse() == this && Enabled();
    if (down || hot) {
        // When transparent, only the one-pixel ring is painted and the inside keeps Draw's black.
        uint32_t middle = Transparent() ? 0u : uint32_t { BF_MIDDLE };
        DrawBitmapEdge(FFaceBitmap, face, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | middle);
        return true;
    }
    // False makes Draw return before it touches the surface.
    if (Transparent())
        return false;
    FillBitmapRect(FFaceBitmap, face, FColor);
    return true;
}

// The checker starts two pixels in, past both rings of the edge, and `y & 1` shifts odd rows by
// one: x = 2, 4, 6 on row 2, then 3, 5, 7 on row 3.
void TA2SpeedButton::DrawPushFace(const TRect& face)
{
    bool down = ShowsDown();
    DrawBitmapEdge(FFaceBitmap, face, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    if (!Exclusive())
        return;
    // The checkered face of a button held down in its group.
    for (int32_t y = face.Top + 2; y < face.Bottom - 2; ++y)
        for (int32_t x = face.Left + 2 + (y & 1); x < face.Right - 2; x += 2)
            FillBitmapRect(FFaceBitmap, { x, y, x + 1, y + 1 }, kClBtnHighlight);
}

} // namespace kesto
