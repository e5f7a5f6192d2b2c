// The sounds of the demo world: the effect wave library and the music, synthesised with integers.
#pragma once

namespace kesto {

class TDemoFiles;

/// Writes "wav\effect.brw" (click.wav and the world sounds), the logon music "wav\logon.wav" and the
/// village music "wav\village.wav".
void WriteDemoSounds(TDemoFiles& files);

} // namespace kesto
