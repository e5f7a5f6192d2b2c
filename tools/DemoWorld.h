// The ground of the demo world: tile, object and roof libraries and the maps that use them.
#pragma once

namespace kesto {

class TDemoFiles;

/// Writes "south.map" (80 x 80 cells, summer: a village of roofed houses on two roads, a pond, trees)
/// with Southtil.til, Southobj.obj and Southrof.Obj and their header files, and "north.map" (40 x 40,
/// winter) with the Northtil, Northobj and Northrof libraries, and the mini-map pictures "south.bmp" and
/// "north.bmp".
void WriteDemoWorld(TDemoFiles& files);

} // namespace kesto
