// The pictures of the demo world that are not ground, actors or window parts: the logon, selection
// and intro backdrops, item and magic icons, rain and snow.
#pragma once

namespace kesto {

class TDemoFiles;

/// Writes the 8-bit backdrops "0.brv" (logon), "1.brv" (character selection) and "Warning.brv" (intro),
/// the libraries "item.brv", "newmagic.brv", "ect\rain.brv" and "ect\snow.brv".
void WriteDemoPictures(TDemoFiles& files);

} // namespace kesto
