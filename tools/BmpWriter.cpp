// BMP picture writers.
#include "tools/BmpWriter.h"

#include "gfx/A2Color.h"
#include "platform/ByteWriter.h"
#include "tools/Palette8.h"

namespace kesto {

namespace {

    // Encodes 16-bit pictures as BMP data with 8, 16 or 24 bits a pixel. Both public functions
    // describe the wanted form in a TBmpLayout and pass it to Encode, which checks the picture,
    // collects a palette if one is needed, and then writes headers, colour table and rows in that
    // order. The sign of Height in the layout sets the row order both in the header and in
    // PutRows.
    constexpr int32_t kFileHeaderSize = 14;
    constexpr int32_t kInfoHeaderSize = 40;
    constexpr int32_t kPixelsPerMetre = 2835;

    struct TBmpLayout {
        int32_t Width = 0;
        int32_t Height = 0; ///< negative: rows top-down
        int BitCount = 8;
        int32_t ColorEntries = 0; ///< negative: one entry for each colour the picture uses
        int32_t RowBytes = 0;
        int32_t ClrUsed = 0;
    };

    // The sizes come from the layout, so ColorEntries must be resolved to a real count before this
    // runs. With 256 entries the pixels start at 14 + 40 + 4 * 256 = 1078. The number of rows is
    // passed separately because layout.Height may be negative.
    void PutHeaders(TByteWriter& out, const TBmpLayout& layout, int32_t rows)
    {
        int32_t dataOffset = kFileHeaderSize + kInfoHeaderSize + 4 * layout.ColorEntries;
        int32_t imageSize = layout.RowBytes * rows;
        out.Magic("BM", 2);
        out.I32(dataOffset + imageSize);
        out.I32(0);
        out.I32(dataOffset);
        out.I32(kInfoHeaderSize);
        out.I32(layout.Width);
        out.I32(layout.Height);
        out.U16(1);
        out.U16(static_cast<uint16_t>(layout.BitCount));
        out.I32(0);
        out.I32(imageSize);
        out.I32(kPixelsPerMetre);
        out.I32(kPixelsPerMetre);
        out.I32(layout.ClrUsed);
        out.I32(0);
    }

    void PutPixel(TByteWriter& out, uint16_t color, int bitCount, const TPalette8& palette)
    {
        if (bitCount == 8) {
            out.U8(palette.IndexOf(color));
        } else if (bitCount == 16) {
            out.U16(color);
        } else {
            // 24-bit pixels are stored blue, green, red, with each 5-bit channel widened to 8
            // bits.
            uint32_t r = 0, g = 0, b = 0;
            A2SplitRGB(color, r, g, b);
            out.U8(Channel5To8(b));
            out.U8(Channel5To8(g));
            out.U8(Channel5To8(r));
        }
    }

    /// Rows in the layout's order, each followed by zero bytes up to RowBytes.
    void PutRows(
        TByteWriter& out, const TPicture16& picture, const TBmpLayout& layout, const TPalette8& palette)
    {
        for (int32_t i = 0; i < picture.Height; ++i) {
            // A positive height stores the bottom row first: with 10 rows, i = 0 takes y = 9.
            int32_t y = layout.Height > 0 ? picture.Height - 1 - i : i;
            size_t start = out.Size();
            for (int32_t x = 0; x < picture.Width; ++x)
                PutPixel(out, picture.Pixels[static_cast<size_t>(y * picture.Width + x)], layout.BitCount,
                    palette);
            // Fills up what the row's pixels left of RowBytes: an 8-bit row 5 pixels wide in 8
            // bytes gets 3 zeros, a packed row gets none. RowBytes must not be less than the pixel
            // bytes, or the unsigned subtraction wraps.
            out.Zeros(static_cast<size_t>(layout.RowBytes) - (out.Size() - start));
        }
    }

    bool Valid(const TPicture16& picture)
    {
        // The signs are tested first, since a negative size cast to size_t would become huge.
        // PutRows indexes Pixels without a check and relies on this test.
        return picture.Width >= 0 && picture.Height >= 0
            && picture.Pixels.size()
            == static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height);
    }

    std::optional<std::vector<uint8_t>> Encode(const TPicture16& picture, TBmpLayout layout)
    {
        TPalette8 palette;
        // Colours are collected for 8-bit output alone; for 16 and 24 bits the palette stays empty
        // and no table entries are asked for.
        if (!Valid(picture) || (layout.BitCount == 8 && !palette.AddAll(picture.Pixels)))
            return std::nullopt;
        // Replaces the negative marker by the number of colours found, before PutHeaders computes
        // the data offset from it.
        if (layout.ColorEntries < 0)
            layout.ColorEntries = layout.ClrUsed = palette.Count();
        TByteWriter out;
        PutHeaders(out, layout, picture.Height);
        palette.Put(out, TPalette8::TOrder::BlueGreenRed, layout.ColorEntries);
        PutRows(out, picture, layout, palette);
        return out.Data();
    }

} // namespace

std::optional<std::vector<uint8_t>> EncodeBmp8(const TPicture16& picture)
{
    // Rounds the row up to a multiple of 4 bytes: a width of 5 gives (5 + 3) / 4 * 4 = 8.
    return Encode(picture,
        { .Width = picture.Width,
            .Height = picture.Height,
            .BitCount = 8,
            .ColorEntries = 256,
            .RowBytes = (picture.Width + 3) / 4 * 4 });
}

std::optional<std::vector<uint8_t>> EncodeBmpStream(
    const TPicture16& picture, int bitCount, TBmpRowOrder order)
{
    if (bitCount != 8 && bitCount != 16 && bitCount != 24)
        return std::nullopt;
    int32_t height = order == TBmpRowOrder::BottomUp ? picture.Height : -picture.Height;
    // Rows have exactly their pixel bytes, so 5 pixels of 24 bits take 15 bytes.
    return Encode(picture,
        { .Width = picture.Width,
            .Height = height,
            .BitCount = bitCount,
            .ColorEntries = bitCount == 8 ? -1 : 0,
            .RowBytes = picture.Width * bitCount / 8 });
}

} // namespace kesto
