// The pictures of the game windows in the demo world: backdrops and the picture libraries under ect\.
#pragma once

namespace kesto {

class TDemoFiles;

/// Writes the 8-bit backdrops "ect\upbottom.brv" (bottom bar), "ect\attribleft.brv" (the character
/// window's left edge), "ect\mubase.brv", "ect\mess.brv", "ect\magicwnd.brv", "ect\Deposits.brv",
/// "ect\manufacture.brv" and "ect\skill.brv" and the plain frames of the other windows (stall, market
/// count, search, team, guild, confirm, attribute and item windows), the libraries "ect\munetc.brv",
/// "ect\Deposi.brv", "ect\funcimg.brv", "ect\guildimg.brv", "ect\energy10.brv" and "ect\persw.Brv",
/// with pictures at the indices the windows take them from, the skill and recipe windows' button skins
/// under "skin\frmSkill\" and "skin\frmSkillManufact\", and the tool sprites "sprite\m01.brv" (hammer)
/// and "sprite\m02.brv" (needle).
void WriteDemoWindows(TDemoFiles& files);

} // namespace kesto
