// TDemoFiles.
#include "tools/DemoFiles.h"

#include "platform/ByteWriter.h"

#include <system_error>

namespace kesto {

// Turns names under a root folder into files and collects the names that failed. Text, Library and
// the encoded forms all narrow down to Bytes, which prepares the folders, saves, and hands the
// result to Written. An encoder's empty optional skips the disk and goes straight to Written.
TDemoFiles::TDemoFiles(std::filesystem::path root)
    : FRoot(std::move(root))
{
}

std::filesystem::path TDemoFiles::Prepare(std::string_view name)
{
    std::filesystem::path path = PathOf(name);
    // The error code keeps a failed folder creation from throwing; nothing is recorded here, so
    // the save that follows has to report it.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    return path;
}

void TDemoFiles::Written(std::string_view name, bool ok)
{
    if (!ok)
        FFailed.emplace_back(name);
}

void TDemoFiles::Bytes(std::string_view name, std::span<const uint8_t> bytes)
{
    Written(name, TByteWriter::Save(Prepare(name), bytes));
}

void TDemoFiles::Encoded(std::string_view name, const std::optional<std::vector<uint8_t>>& bytes)
{
    if (bytes)
        Bytes(name, std::span<const uint8_t>(*bytes));
    else
        Written(name, false);
}

void TDemoFiles::Text(std::string_view name, std::string_view text)
{
    Bytes(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void TDemoFiles::EncodedText(std::string_view name, const std::optional<std::string>& text)
{
    if (text)
        Text(name, std::string_view(*text));
    else
        Written(name, false);
}

void TDemoFiles::Library(std::string_view name, std::span<const TLibraryImage> images, TImageLibraryKind kind)
{
    Encoded(name, EncodeImageLibrary(images, kind));
}

} // namespace kesto
