// Sprite file check.
#include "res/SpriteCheck.h"

#include "platform/Big5.h"
#include "platform/Md5.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <charconv>
#include <string_view>

namespace kesto {

using namespace literals;

namespace {

    // Compares files on disk with manifest entries and gives one yes or no for the whole list.
    // SpriteFilesMatch passes each entry to EntryMatches, which takes the file name, size and
    // digest from the entry itself; this name table is only handed out by SpriteManifestNames.
    constexpr const char* kNames[]
        = { "Sprite\\000.Brv", "Sprite\\001.Brv", "Sprite\\002.Brv", "Sprite\\003.Brv", "Sprite\\004.Brv",
              "Sprite\\005.BRV", "Sprite\\100.Brv", "Sprite\\101.Brv", "Sprite\\102.Brv", "Sprite\\103.Brv",
              "Sprite\\104.Brv", "Sprite\\105.BRV", "Sprite\\A00.Brv", "Sprite\\A01.Brv", "Sprite\\A02.Brv",
              "Sprite\\A03.Brv", "Sprite\\A04.Brv", "Sprite\\A05.BRV", "Sprite\\N00.Brv", "Sprite\\N01.Brv",
              "Sprite\\N02.Brv", "Sprite\\N03.Brv", "Sprite\\N04.Brv", "Sprite\\N05.BRV" };

    /// The size field as a 64-bit integer, or -1 when it is not one.
    int64_t SizeField(std::string_view text)
    {
        // std::from_chars does not accept a leading plus sign, so one is removed first.
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        int64_t value = -1;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole field must be a number that fits: "12a" gives -1, not 12.
        if (error != std::errc() || end != text.data() + text.size())
            return -1;
        return value;
    }

    bool EntryMatches(std::string_view entry, TPathResolver& files)
    {
        size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            return false;
        auto path = files.Find(entry.substr(0, equals));
        if (!path)
            return false;
        std::string_view expected = entry.substr(equals + 1);
        size_t comma = expected.find(',');
        if (comma == std::string_view::npos)
            return false;
        // The size is compared before the digest, so a file of the wrong length is rejected
        // without being hashed.
        if (SizeField(expected.substr(0, comma)) != FileSizeOf(*path))
            return false;
        auto digest = Md5HexOfFile(*path);
        // The comparison is exact, so upper-case hex digits or a space after the comma make the
        // entry fail, as does a file that gives no digest.
        return digest && *digest == expected.substr(comma + 1);
    }

} // namespace

bool SpriteFilesMatch(std::span<const std::string> manifest, TPathResolver& files)
{
    // An empty manifest passes.
    for (const std::string& entry : manifest) {
        if (!EntryMatches(entry, files))
            return false;
    }
    return true;
}

std::string SpriteCheckFailedText() { return "用戶端檔案已遭篡改！"_big5; }

std::span<const char* const> SpriteManifestNames() { return kNames; }

} // namespace kesto
