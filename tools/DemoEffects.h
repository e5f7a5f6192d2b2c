// The effects of the demo world: effect files of every version, the flying-magic libraries and a dynamic
// object.
#pragma once

namespace kesto {

class TDemoFiles;

/// Writes "effect\_1.eft" (a hit spark, EFD2), "_2.eft" (healing light, EFD1), "_3.eft" (a slash in 8
/// directions, EFD2), "_4.eft" (a looping aura, EFD0) and the flight libraries "sprite\y1.brv" (a fire
/// ball, 8 directions x 4 frames) and "sprite\y2.brv" (spray sparks), and the dynamic object
/// "sprite\x1.brv" (a chest that opens).
void WriteDemoEffects(TDemoFiles& files);

} // namespace kesto
