// The BMP writer for 16-bit pictures.
#include "res/BmpFile.h"

#include "platform/Errors.h"
#include "res/detail/ByteWriter.h"

namespace kesto {

namespace {

    constexpr uint32_t kFileHeaderSize = 14;
    constexpr uint32_t kInfoHeaderSize = 40;

} // namespace

std::vector<uint8_t> EncodeBmp16(const TPicture16& picture)
{
    KESTO_ASSERT(picture.Width >= 0 && picture.Height >= 0);
    KESTO_ASSERT(
        picture.Pixels.size() == static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height));
    std::vector<uint8_t> out;
    if (picture.Pixels.empty())
        return out;

    const auto width = static_cast<uint32_t>(picture.Width);
    const auto height = static_cast<uint32_t>(picture.Height);
    const uint32_t stride = (width * 2 + 3) & ~3u;
    const uint32_t imageSize = stride * height;
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    out.reserve(offset + imageSize);

    detail::PutText(out, "BM");
    detail::PutLE32(out, offset + imageSize);
    detail::PutLE32(out, 0);
    detail::PutLE32(out, offset);

    detail::PutLE32(out, kInfoHeaderSize);
    detail::PutLE32(out, width);
    detail::PutLE32(out, height); // positive: rows bottom to top
    detail::PutLE16(out, 1); // planes
    detail::PutLE16(out, 16); // bits per pixel
    detail::PutLE32(out, 0); // BI_RGB: 16 bits mean x1r5g5b5
    detail::PutLE32(out, imageSize);
    detail::PutLE32(out, 0); // pixels per metre, horizontal and vertical: unspecified
    detail::PutLE32(out, 0);
    detail::PutLE32(out, 0); // colours used, important colours: none (no palette)
    detail::PutLE32(out, 0);

    for (uint32_t row = height; row-- > 0;) {
        auto line = picture.Pixels.subspan(static_cast<size_t>(row) * width, width);
        for (uint16_t pixel : line)
            detail::PutLE16(out, pixel & 0x7FFF);
        out.resize(out.size() + (stride - width * 2), 0);
    }
    return out;
}

} // namespace kesto
