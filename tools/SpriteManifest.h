// The sprite-check manifest of a game folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kesto {

/// The manifest lines "name=size,md5" of the 24 checked sprite files of a game folder, in check order;
/// nothing when one of them is missing (its name in `missing`).
std::optional<std::vector<std::string>> MakeSpriteManifest(
    const std::filesystem::path& gameDir, std::string& missing);

} // namespace kesto
