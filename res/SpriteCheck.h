// The start-up check of the shipped sprite files against the build's manifest.
#pragma once

#include <span>
#include <string>

namespace kesto {

class TPathResolver;

/// Checks each manifest entry "name=size,md5" in order: the file exists, its size and its lower-case
/// MD5 digest match. The first entry that fails makes the check fail.
bool SpriteFilesMatch(std::span<const std::string> manifest, TPathResolver& files);

/// What the player is told when the check fails (Big5): "用戶端檔案已遭篡改！".
std::string SpriteCheckFailedText();

/// The 24 sprite file names of the manifest, in its order ("Sprite\000.Brv" ... "Sprite\N05.BRV").
std::span<const char* const> SpriteManifestNames();

} // namespace kesto
