// TDemoFiles: writes the files of a generated game folder and keeps the names of those that failed.
#pragma once

#include "tools/ImageLibraryWriter.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// Names are relative to the folder with "/" between components; missing folders are created. A write
/// that fails, or an encoder that gave nothing, adds the name to Failed().
class TDemoFiles {
public:
    explicit TDemoFiles(std::filesystem::path root);

    const std::filesystem::path& Root() const { return FRoot; }
    std::filesystem::path PathOf(std::string_view name) const { return FRoot / name; }

    void Bytes(std::string_view name, std::span<const uint8_t> bytes);
    void Text(std::string_view name, std::string_view text);
    /// The output of an encoder, which gives nothing for what its format cannot hold.
    void Encoded(std::string_view name, const std::optional<std::vector<uint8_t>>& bytes);
    void EncodedText(std::string_view name, const std::optional<std::string>& text);
    void Library(std::string_view name, std::span<const TLibraryImage> images, TImageLibraryKind kind);
    /// Creates the folders a writer of its own needs and records its result.
    void Written(std::string_view name, bool ok);
    /// Creates the folders of `name` and gives its path.
    std::filesystem::path Prepare(std::string_view name);

    const std::vector<std::string>& Failed() const { return FFailed; }

private:
    std::filesystem::path FRoot;
    std::vector<std::string> FFailed;
};

} // namespace kesto
