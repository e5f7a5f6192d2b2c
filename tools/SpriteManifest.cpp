// Building the sprite-check manifest.
#include "tools/SpriteManifest.h"

#include "platform/Md5.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "res/SpriteCheck.h"

namespace kesto {

// Builds one manifest line for each listed sprite file by finding it in the game folder, hashing
// it and taking its size. The first file without a digest stops the work and is named in
// `missing`, which is otherwise left unchanged.
std::optional<std::vector<std::string>> MakeSpriteManifest(
    const std::filesystem::path& gameDir, std::string& missing)
{
    TPathResolver files(gameDir);
    std::vector<std::string> lines;
    for (const char* name : SpriteManifestNames()) {
        auto path = files.Find(name);
        auto digest = path ? Md5HexOfFile(*path) : std::nullopt;
        // Covers both a file that was not found and one that gave no digest; past this point
        // `path` holds a value and may be dereferenced.
        if (!digest) {
            missing = name;
            return std::nullopt;
        }
        lines.push_back(std::string(name) + "=" + std::to_string(FileSizeOf(*path)) + "," + *digest);
    }
    return lines;
}

} // namespace kesto
