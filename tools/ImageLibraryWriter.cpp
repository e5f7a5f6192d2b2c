// Image library writer.
#include "tools/ImageLibraryWriter.h"

#include "platform/ByteWriter.h"
#include "tools/Palette8.h"

namespace kesto {

namespace {

    // Turns images in memory into the bytes of an image library and saves them. EncodeImageLibrary
    // first checks the images and, for Palette8, gathers their colours in one TPalette8; only then
    // does it write the header, the palette and the records. PutRows walks the pixels of one
    // image, and the function passed to it decides whether a pixel becomes a one-byte palette
    // index or a 16-bit colour. WriteImageLibrary saves only what was encoded in full.
    constexpr size_t kReservedHeader = 4;
    constexpr size_t kReservedRecord = 4;

    bool SizesMatch(const TLibraryImage& image)
    {
        // The sign tests come first, because a negative size cast to size_t would turn into a huge
        // number.
        return image.Width >= 0 && image.Height >= 0
            && image.Pixels.size() == static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height);
    }

    template <class TPutPixel> void PutRows(const TLibraryImage& image, TPutPixel putPixel)
    {
        // A width of 5 gives (5 + 3) / 4 * 4 = 8, so each row ends with three pixels of colour 0;
        // a width of 8 stays 8.
        int32_t padded = PaddedWidth(image.Width);
        for (int32_t y = 0; y < image.Height; ++y)
            for (int32_t x = 0; x < padded; ++x)
                putPixel(x < image.Width ? image.Pixels[static_cast<size_t>(y * image.Width + x)]
                                         : uint16_t { 0 });
    }

} // namespace

std::optional<std::vector<uint8_t>> EncodeImageLibrary(
    std::span<const TLibraryImage> images, TImageLibraryKind kind)
{
    TPalette8 palette;
    // The palette must be complete before the first index is written, since it is stored ahead of
    // all records and shared by them.
    for (const TLibraryImage& image : images)
        if (!SizesMatch(image) || (kind == TImageLibraryKind::Palette8 && !palette.AddAll(image.Pixels)))
            return std::nullopt;
    TByteWriter out;
    out.Magic(kind == TImageLibraryKind::Palette8 ? "BRV0" : "BRV1", 4);
    out.I32(static_cast<int32_t>(images.size()));
    out.Zeros(kReservedHeader);
    // Written for both kinds; a Color16 library never added a colour, so only entry 0 is in use.
    palette.Put(out, TPalette8::TOrder::RedGreenBlue, 256);
    for (const TLibraryImage& image : images) {
        // The record keeps the real width, not the padded one, so a reader has to round it up
        // again to find the next record.
        out.I32(image.Width);
        out.I32(image.Height);
        out.I32(image.Px);
        out.I32(image.Py);
        out.Zeros(kReservedRecord);
        if (kind == TImageLibraryKind::Palette8)
            PutRows(image, [&](uint16_t color) { out.U8(palette.IndexOf(color)); });
        else
            PutRows(image, [&](uint16_t color) { out.U16(color); });
    }
    return out.Data();
}

bool WriteImageLibrary(
    const std::filesystem::path& path, std::span<const TLibraryImage> images, TImageLibraryKind kind)
{
    auto bytes = EncodeImageLibrary(images, kind);
    return bytes && TByteWriter::Save(path, *bytes);
}

} // namespace kesto
