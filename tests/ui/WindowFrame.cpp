// The pixels a tool window shows on the screen.
#include "tests/ui/WindowFrame.h"

#include "forms/Form.h"
#include "shell/FMain.h"
#include "tests/host/ClientRig.h"

#include <span>

namespace kesto::test {

TA2Image ShownWindowFrame(TClientRig& rig, TForm& window)
{
    for (const TFrmM::TToolWindow& entry : rig.Main().ToolWindows())
        if (entry.Form != &window)
            entry.Form->Hide();
    window.SetVisible(true);
    rig.FramesIn(10 * TFrmM::kFrameInterval);
    const TPicture& frame = rig.Host().Frame();
    TA2Image image(window.Width(), window.Height(), 0, 0);
    std::span<uint16_t> bits = image.Bits();
    // The image's rows may be wider than the window; the extra columns stay 0.
    for (int32_t y = 0; y < window.Height(); ++y)
        for (int32_t x = 0; x < window.Width(); ++x) {
            int32_t sx = window.Left() + x;
            int32_t sy = window.Top() + y;
            bool inside = sx >= 0 && sy >= 0 && sx < frame.Width && sy < frame.Height;
            // Only the low 15 bits are a colour; the top bit (which a golden PNG cannot keep) is not shown.
            bits[static_cast<size_t>(y * image.Width() + x)] = inside ? frame.At(sx, sy) & 0x7FFF : 0;
        }
    return image;
}

} // namespace kesto::test
