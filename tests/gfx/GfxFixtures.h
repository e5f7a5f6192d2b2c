// Builders of small image files for the graphics tests, and a text picture of an image's pixels.
#pragma once

#include "gfx/A2Img.h"
#include "platform/ByteWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::test {

/// TByteWriter's little-endian bytes in chained calls, given as the string TTempDir writes. Values are cut
/// to the field's width, so a test can write a too-large or negative size as the file would hold it.
struct TBytes {
    std::vector<uint8_t> Bytes {};

    TBytes& U8(uint32_t v)
    {
        TByteWriter(Bytes).U8(static_cast<uint8_t>(v));
        return *this;
    }
    TBytes& U16(uint32_t v)
    {
        TByteWriter(Bytes).U16(static_cast<uint16_t>(v));
        return *this;
    }
    TBytes& I32(int64_t v)
    {
        TByteWriter(Bytes).I32(static_cast<int32_t>(v));
        return *this;
    }
    TBytes& Text(std::string_view text)
    {
        TByteWriter(Bytes).Text(text);
        return *this;
    }
    TBytes& Zeros(size_t count)
    {
        TByteWriter(Bytes).Zeros(count);
        return *this;
    }
    std::string Data() const { return std::string(Bytes.begin(), Bytes.end()); }
};

/// The header of an image library: magic, count, reserved, 256 palette entries (red, green, blue, 0),
/// entry i being (i, 255 - i, 4) unless `palette` gives the first ones.
inline TBytes LibHeader(std::string_view magic, int32_t count, std::vector<uint32_t> palette = {})
{
    TBytes out;
    out.Text(magic).I32(count).I32(0);
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t rgb = i < palette.size() ? palette[i] : (i << 16 | (255 - i) << 8 | 4);
        out.U8(rgb >> 16).U8(rgb >> 8).U8(rgb).U8(0);
    }
    return out;
}

/// One library record: width, height, Px, Py, reserved.
inline void LibRecord(TBytes& out, int64_t width, int64_t height, int32_t px, int32_t py)
{
    out.I32(width).I32(height).I32(px).I32(py).I32(0);
}

/// A BMP file or stream: file header, 40-byte info header, colour table, then `data` at the data offset.
struct TBmpLayout {
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t BitCount = 8;
    uint32_t Compression = 0;
    uint32_t ImageSize = 0;
    uint32_t ClrUsed = 0;
    std::vector<uint32_t> Colors {}; ///< 0x00RRGGBB
    std::string Data {};
    std::string Type = "BM";
};

inline std::string BmpBytes(const TBmpLayout& layout)
{
    uint32_t offset = static_cast<uint32_t>(14 + 40 + layout.Colors.size() * 4);
    TBytes out;
    out.Text(layout.Type).I32(offset + layout.Data.size()).I32(0).I32(offset);
    out.I32(40).I32(layout.Width).I32(layout.Height).U16(1).U16(layout.BitCount).I32(layout.Compression);
    out.I32(layout.ImageSize).I32(0).I32(0).I32(layout.ClrUsed).I32(0);
    for (uint32_t rgb : layout.Colors)
        out.U8(rgb).U8(rgb >> 8).U8(rgb >> 16).U8(0);
    out.Text(layout.Data);
    return out.Data();
}

/// The image's pixels as rows of text: '.' for 0, '#' for any other colour.
inline std::vector<std::string> Art(const TA2Image& image)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < image.Height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < image.Width(); ++x)
            row += image.Pixel(x, y) == 0 ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

/// An image of the given size whose pixel (x, y) is `colour(x, y)`; the width is a multiple of 4.
template <class TFn> TA2Image Painted(int32_t width, int32_t height, TFn&& colour)
{
    TA2Image image(width, height, 0, 0);
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            image.Bits()[static_cast<size_t>(y * image.Width() + x)] = colour(x, y);
    return image;
}

} // namespace kesto::test
