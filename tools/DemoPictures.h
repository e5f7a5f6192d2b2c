// The pictures of the demo world that are not ground or actors: window backdrops, item and magic icons,
// the view library with the on-screen keyboard, rain and snow.
#pragma once

namespace kesto {

class TDemoFiles;

/// Writes the 8-bit backdrops "0.brv" (logon), "1.brv" (character selection) and "Warning.brv" (intro),
/// the libraries "item.brv", "newmagic.brv", "ect\view.brv" (image 11 the seller's sign, 24 the
/// on-screen keyboard), "ect\rain.brv" and "ect\snow.brv".
void WriteDemoPictures(TDemoFiles& files);

} // namespace kesto
