// The BMP writer for 16-bit pictures.
#include "res/BmpFile.h"

#include "platform/ByteWriter.h"
#include "platform/Errors.h"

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
    std::vector<uint8_t> bytes;
    if (picture.Pixels.empty())
        return bytes;

    const auto width = static_cast<uint32_t>(picture.Width);
    const auto height = static_cast<uint32_t>(picture.Height);
    const uint32_t stride = (width * 2 + 3) & ~3u;
    const uint32_t imageSize = stride * height;
    const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    bytes.reserve(offset + imageSize);
    TByteWriter out(bytes);

    out.Text("BM");
    out.U32(offset + imageSize);
    out.U32(0);
    out.U32(offset);

    out.U32(kInfoHeaderSize);
    out.U32(width);
    out.U32(height); // positive: rows bottom to top
    out.U16(1); // planes
    out.U16(16); // bits per pixel
    out.U32(0); // BI_RGB: 16 bits mean x1r5g5b5
    out.U32(imageSize);
    out.U32(0); // pixels per metre, horizontal and vertical: unspecified
    out.U32(0);
    out.U32(0); // colours used, important colours: none (no palette)
    out.U32(0);

    for (uint32_t row = height; row-- > 0;) {
        auto line = picture.Pixels.subspan(static_cast<size_t>(row) * width, width);
        for (uint16_t pixel : line)
            out.U16(pixel & 0x7FFF);
        out.Zeros(stride - width * 2);
    }
    return bytes;
}

} // namespace kesto
