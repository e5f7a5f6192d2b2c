// The pixels a tool window shows on the screen, for the golden frames of single windows.
#pragma once

#include "gfx/A2Img.h"

namespace kesto {
class TForm;
}

namespace kesto::test {

class TClientRig;

/// Hides every other tool window, shows this one, lets the frame loop run and returns the presented
/// frame's pixels under the window.
TA2Image ShownWindowFrame(TClientRig& rig, TForm& window);

} // namespace kesto::test
