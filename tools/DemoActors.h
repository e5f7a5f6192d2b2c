// The actors of the demo world: layered humanoid sprite libraries of both sexes, monsters, and the
// animation scripts that tie their frames to actions.
#pragma once

namespace kesto {

class TDemoFiles;

/// Writes "sprite\" libraries (bodies "0NG"/"1NG", clothes "a0G"/"n0G", hair "b1G"/"o1G" for sprite groups
/// G = 0..5, monsters "z1"/"z2"), script 0.atd of the humanoids and script 1.atd of the monsters.
void WriteDemoActors(TDemoFiles& files);

} // namespace kesto
