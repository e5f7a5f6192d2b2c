// Reading 8-bit BMP files into top-down rows.
#include "gfx/Bmp8.h"

#include "gfx/detail/BmpHeaders.h"
#include "platform/Errors.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <limits>

namespace kesto {

namespace {

    // Turns a BMP stream into a picture with its colour table and top-first rows, raising EKesto
    // at the first thing that does not fit. The stream version checks headers, then reads the
    // table, then jumps to the pixel data; the file version only finds and opens the file for it.
    // Reads go through this helper, so a short stream is an error and not a partial picture.
    void ReadOrRaise(std::istream& stream, std::span<uint8_t> into)
    {
        if (!ReadExactly(stream, into))
            throw EKesto("Stream read error");
    }

    // Swaps the outermost rows and moves inward; `bottom` is one past its row. With 3 rows, 0 and
    // 2 are swapped and the middle one stays.
    void FlipRows(std::vector<uint8_t>& bits, size_t rowLength)
    {
        size_t rows = rowLength == 0 ? 0 : bits.size() / rowLength;
        for (size_t top = 0, bottom = rows; top + 1 < bottom; ++top, --bottom)
            std::swap_ranges(bits.begin() + static_cast<ptrdiff_t>(top * rowLength),
                bits.begin() + static_cast<ptrdiff_t>((top + 1) * rowLength),
                bits.begin() + static_cast<ptrdiff_t>((bottom - 1) * rowLength));
    }

} // namespace

TBmp8 LoadBmp8(std::istream& stream)
{
    std::array<uint8_t, detail::kBmpFileHeaderSize> fileHeader {};
    ReadOrRaise(stream, fileHeader);
    detail::TBmpFileHeader file = detail::ParseBmpFileHeader(fileHeader);
    if (file.Type != detail::kBmpType)
        throw EKesto("Not a valid bitmap file");
    std::array<uint8_t, detail::kBmpInfoHeaderSize> infoHeader {};
    ReadOrRaise(stream, infoHeader);
    detail::TBmpInfoHeader info = detail::ParseBmpInfoHeader(infoHeader);
    if (info.BitCount != 8)
        throw EKesto("The image must be an 8bpp (256 color) image");
    if (info.Compression != 0)
        throw EKesto("The image must be uncompressed (RGB encoded)");
    // The lowest int32_t has no positive counterpart, so such a height could not be negated.
    if (info.Width < 0 || info.Height == std::numeric_limits<int32_t>::min())
        throw EKesto("Not a valid bitmap file");

    TBmp8 picture;
    picture.Width = info.Width;
    // Rows are padded to 4 bytes: width 5 gives (5 + 3) / 4 * 4 = 8.
    picture.RowLength = static_cast<int32_t>((int64_t { info.Width } + 3) / 4 * 4);
    uint64_t rows = static_cast<uint64_t>(std::abs(int64_t { info.Height }));
    // A count of 0 means the full 256, and larger counts are cut to the table's size. With 16
    // colours, 64 bytes are read.
    uint32_t colourCount = info.ClrUsed == 0 ? 256 : std::min<uint32_t>(info.ClrUsed, 256);
    uint8_t table[256 * 4];
    ReadOrRaise(stream, std::span(table, colourCount * 4));
    for (uint32_t i = 0; i < colourCount; ++i)
        picture.Colors[i] = { table[i * 4], table[i * 4 + 1], table[i * 4 + 2], table[i * 4 + 3] };

    // The offset counts from the stream's beginning, so the BMP must start there. A failed seek is
    // caught by the `!stream` test below.
    stream.seekg(file.DataOffset);
    // The rows must be in the file before any memory is reserved for them.
    uint64_t pixelSize = static_cast<uint64_t>(picture.RowLength) * rows;
    if (!stream || pixelSize > detail::RemainingBytes(stream))
        throw EKesto("Stream read error");
    picture.Bits.resize(pixelSize);
    ReadOrRaise(stream, picture.Bits);
    // Rows are handed out top first: a positive (bottom-up) height is turned around.
    picture.Height = info.Height > 0 ? -info.Height : info.Height;
    if (info.Height > 0)
        FlipRows(picture.Bits, static_cast<size_t>(picture.RowLength));
    return picture;
}

TBmp8 LoadBmp8(TPathResolver& files, std::string_view fileName)
{
    auto path = files.Find(fileName);
    // A failed lookup, a negative size and a failed open give the same message, with the name as
    // the caller passed it.
    if (!path || FileSizeOf(*path) < 0)
        throw EKesto(std::string(fileName) + " File not Found");
    std::ifstream stream(*path, std::ios::binary);
    if (!stream)
        throw EKesto(std::string(fileName) + " File not Found");
    return LoadBmp8(stream);
}

} // namespace kesto
