// Reading image library files.
#include "gfx/A2ImageLib.h"

#include "gfx/detail/BmpHeaders.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <array>
#include <bit>
#include <fstream>
#include <new>

namespace kesto {

namespace {

    // The header is 12 bytes followed by 256 palette entries of 4 bytes: 12 + 256 * 4 = 1036. A
    // 16-bit library carries the palette area too, as this size is read for both kinds.
    constexpr size_t kHeaderSize = 1036;
    constexpr size_t kRecordSize = 20;
    constexpr size_t kPaletteOffset = 12;

    enum class TLibKind { Indexed, Direct };

    TLibKind KindOf(const uint8_t* magic)
    {
        // Lower-casing first makes "BRV0" and "brv0" equal. Any other magic raises, which
        // LoadFromStream absorbs with the library already cleared.
        std::string kind = AsciiLower(std::string_view(reinterpret_cast<const char*>(magic), 4));
        if (kind == "brv0")
            return TLibKind::Indexed;
        if (kind == "brv1")
            return TLibKind::Direct;
        throw EKesto("Not a valid Image Library File");
    }

    std::array<uint16_t, 256> Palette(const uint8_t* header)
    {
        std::array<uint16_t, 256> palette;
        for (size_t i = 0; i < palette.size(); ++i) {
            // The fourth byte of an entry is not used. The last entry starts at 12 + 255 * 4 =
            // 1032 and so ends exactly at the header's end.
            const uint8_t* entry = header + kPaletteOffset + i * 4;
            palette[i] = A2ConvertIndexed(entry[0], entry[1], entry[2]);
        }
        return palette;
    }

    /// The record's image with its pixels read; nothing when the stream cannot hold them.
    /// `remaining` counts the bytes left in the stream.
    std::unique_ptr<TA2Image> ReadImage(
        std::istream& stream, uint64_t& remaining, TLibKind kind, const std::array<uint16_t, 256>& palette)
    {
        std::array<uint8_t, kRecordSize> bytes {};
        if (remaining < kRecordSize || !ReadExactly(stream, bytes))
            return nullptr;
        remaining -= kRecordSize;
        TByteReader record(bytes);
        int32_t width = record.I32At(0), height = record.I32At(4);
        // A size the rest of the file cannot hold counts as a file shorter than announced.
        int64_t width4 = (int64_t { width } + 3) / 4 * 4;
        uint64_t pixelBytes = kind == TLibKind::Indexed ? 1 : 2;
        // Stored rows are padded to a multiple of 4 pixels: a 5 x 3 direct image takes 8 * 3 * 2 =
        // 48 bytes. Even the largest positive sizes stay below 2^63, so the product cannot wrap;
        // negative ones do, but the sign tests below reject them.
        uint64_t size = static_cast<uint64_t>(width4) * static_cast<uint64_t>(height) * pixelBytes;
        if (width < 0 || height < 0 || size > remaining)
            return nullptr;
        remaining -= size;
        // The constructor rounds the width up just as width4 does, so the pixel buffer matches the
        // stored rows and can be filled in one read. It raises for more pixels than TA2Image
        // permits.
        auto image = std::make_unique<TA2Image>(width, height, record.I32At(8), record.I32At(12));
        auto bits = image->Bits();
        if (kind == TLibKind::Direct) {
            // Little-endian words go straight into the image.
            if (!ReadExactly(stream, std::span(reinterpret_cast<uint8_t*>(bits.data()), size)))
                return nullptr;
            if constexpr (std::endian::native == std::endian::big)
                for (uint16_t& c : bits)
                    c = static_cast<uint16_t>(c << 8 | c >> 8);
        } else {
            // Indices need a buffer of their own because each one byte widens to a 16-bit colour.
            std::vector<uint8_t> indices(bits.size());
            if (!ReadExactly(stream, indices))
                return nullptr;
            for (size_t i = 0; i < bits.size(); ++i)
                bits[i] = palette[indices[i]];
        }
        return image;
    }

} // namespace

TA2Image* TA2ImageLib::Items(int32_t index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    // The vector holds pointers, so adding images may move its slots but not the images handed out
    // here.
    return FImages[static_cast<size_t>(index)].get();
}

void TA2ImageLib::AddImage(std::unique_ptr<TA2Image> image)
{
    KESTO_ASSERT(image != nullptr);
    FImages.push_back(std::move(image));
}

void TA2ImageLib::LoadFromFile(std::string_view fileName, TPathResolver& files, IMessageBoxes& boxes)
{
    auto path = files.Find(fileName);
    // This test comes before LoadFromStream, whose first act is to clear the library; that is how
    // a missing file leaves the old images in place.
    if (!path || FileSizeOf(*path) < 0) {
        boxes.Show("File Not Found : " + std::string(fileName), "Error", TMsgButtons::Ok);
        return;
    }
    std::ifstream stream(*path, std::ios::binary);
    if (stream)
        LoadFromStream(stream);
}

void TA2ImageLib::LoadFromStream(std::istream& stream)
{
    Clear();
    try {
        ReadImages(stream);
    } catch (const EKesto&) {
        // A wrong magic or an image that cannot be made ends the reading quietly.
    } catch (const std::bad_alloc&) {
        // So does running out of memory for a buffer; the images read so far stay.
    }
}

void TA2ImageLib::ReadImages(std::istream& stream)
{
    uint64_t remaining = detail::RemainingBytes(stream);
    std::vector<uint8_t> header(kHeaderSize);
    // A stream shorter than the header leaves the library empty, without an exception.
    if (remaining < kHeaderSize || !ReadExactly(stream, header))
        return;
    remaining -= kHeaderSize;
    TLibKind kind = KindOf(header.data());
    auto palette = Palette(header.data());
    int32_t count = TByteReader(header).I32At(4);
    // The announced count is only an upper limit: zero or a negative value reads nothing, and the
    // first record that fails ends the loop.
    for (int32_t i = 0; i < count; ++i) {
        auto image = ReadImage(stream, remaining, kind, palette);
        if (!image)
            return;
        image->SetTransparentColor(FTransparentColor);
        // This must follow the last pixel write, since taking writable Bits() drops the runs
        // again.
        image->PrepareOpaqueRuns();
        FImages.push_back(std::move(image));
    }
}

} // namespace kesto
