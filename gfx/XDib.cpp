// Reading BMP pictures embedded in data files into 16-bit colours.
#include "gfx/XDib.h"

#include "gfx/A2Color.h"
#include "gfx/detail/BmpHeaders.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kesto {

namespace {

    using detail::TBmpInfoHeader;

    // Reads one BMP picture out of a longer stream and converts it to 16-bit colours.
    // LoadFromStream wraps ReadPicture, which checks sizes against the bytes left before it
    // allocates, consumes headers and pixel data, and only then decides whether the picture can be
    // used. Convert picks the decoding by bit count, with this function building the table for
    // 8-bit pixels, and FlipRows puts bottom-up rows in order.
    std::array<uint16_t, 256> Palette(const std::vector<uint8_t>& headers, uint32_t clrUsed)
    {
        std::array<uint16_t, 256> palette {};
        size_t count = clrUsed == 0 ? 256 : std::min<size_t>(clrUsed, 256);
        for (size_t i = 0; i < count; ++i) {
            // `headers` begins at the info header, so the table starts at byte 40 and entry 2 at
            // 48. Entries are stored blue, green, red.
            size_t at = detail::kBmpInfoHeaderSize + i * 4;
            if (at + 3 > headers.size())
                break;
            palette[i] = A2ConvertIndexed(headers[at + 2], headers[at + 1], headers[at]);
        }
        return palette;
    }

    // Does not check lengths: ReadPicture must have made sure that `data` covers all of `bits`. It
    // lets only 8, 16 and 24 bits through, so the default case is 24.
    void Convert(const TBmpInfoHeader& info, const std::vector<uint8_t>& headers,
        std::span<const uint8_t> data, std::vector<uint16_t>& bits)
    {
        switch (info.BitCount) {
        case 8: {
            auto palette = Palette(headers, info.ClrUsed);
            for (size_t i = 0; i < bits.size(); ++i)
                bits[i] = palette[data[i]];
            break;
        }
        case 16: {
            TByteReader words(data);
            for (uint16_t& bit : bits)
                bit = words.U16();
            break;
        }
        default:
            // Drops each 8-bit channel to 5 bits: 255 becomes 31.
            for (size_t i = 0; i < bits.size(); ++i)
                bits[i] = A2RGB(data[i * 3 + 2] >> 3, data[i * 3 + 1] >> 3, data[i * 3] >> 3);
            break;
        }
    }

    void FlipRows(std::vector<uint16_t>& bits, size_t width)
    {
        size_t rows = width == 0 ? 0 : bits.size() / width;
        for (size_t top = 0, bottom = rows; top + 1 < bottom; ++top, --bottom)
            std::swap_ranges(bits.begin() + static_cast<ptrdiff_t>(top * width),
                bits.begin() + static_cast<ptrdiff_t>((top + 1) * width),
                bits.begin() + static_cast<ptrdiff_t>((bottom - 1) * width));
    }

} // namespace

void TXDib::Clear()
{
    FBits.clear();
    FWidth = FHeight = 0;
}

bool TXDib::LoadFromStream(std::istream& stream)
{
    Clear();
    if (ReadPicture(stream))
        return true;
    Clear();
    // A failed read leaves the fail bit set, and seekg would do nothing until it is cleared.
    stream.clear();
    stream.seekg(0, std::ios::end);
    return false;
}

bool TXDib::ReadPicture(std::istream& stream)
{
    std::array<uint8_t, detail::kBmpFileHeaderSize> fileHeader {};
    if (!ReadExactly(stream, fileHeader))
        return false;
    detail::TBmpFileHeader file = detail::ParseBmpFileHeader(fileHeader);
    // Only the 14 header bytes have been consumed at this point.
    if (file.Type != detail::kBmpType)
        return true;
    uint64_t available = detail::RemainingBytes(stream);
    // The first test keeps the subtraction from wrapping, the second bounds the allocation below.
    if (file.DataOffset < detail::kBmpFileHeaderSize + detail::kBmpInfoHeaderSize
        || file.DataOffset - detail::kBmpFileHeaderSize > available)
        return false;
    // Everything up to the pixel data: for offset 1078 that is 1064 bytes, a 40-byte header and
    // 256 colours of 4 bytes.
    std::vector<uint8_t> headers(file.DataOffset - detail::kBmpFileHeaderSize);
    if (!ReadExactly(stream, headers))
        return false;
    TBmpInfoHeader info = detail::ParseBmpInfoHeader(headers);
    if (info.Width < 0 || info.Height == std::numeric_limits<int32_t>::min())
        return false;
    uint64_t width = static_cast<uint64_t>(info.Width);
    uint64_t height = static_cast<uint64_t>(std::abs(int64_t { info.Height }));
    available -= headers.size();
    uint64_t dataSize = info.ImageSize;
    if (dataSize == 0) {
        uint64_t rowBytes = (uint64_t { info.BitCount } * width + 7) / 8;
        // Dividing avoids an overflow in `rowBytes * height`.
        if (rowBytes != 0 && height > available / rowBytes)
            return false;
        dataSize = rowBytes * height;
    }
    if (dataSize > available)
        return false;
    std::vector<uint8_t> data(dataSize);
    if (!ReadExactly(stream, data))
        return false;

    // A picture of another depth, or whose data are too short for its size, stays empty; its data have
    // been consumed all the same, so the next picture can still be read.
    uint64_t bytesPerPixel = info.BitCount / 8;
    bool known = info.BitCount == 8 || info.BitCount == 16 || info.BitCount == 24;
    // Depths under 8 make bytesPerPixel 0, but `!known` is tested first, so nothing is divided by
    // it. A 16-bit picture of 10 x 4 needs 80 bytes: 80 / 2 / 4 = 10 passes, while 79 gives 9 and
    // stays empty.
    if (!known || (height != 0 && width > dataSize / bytesPerPixel / height))
        return true;
    FWidth = info.Width;
    FHeight = static_cast<int32_t>(height);
    FBits.resize(width * height);
    Convert(info, headers, data, FBits);
    // FHeight is stored without the sign, so the file's own height must decide the flip.
    if (info.Height > 0)
        FlipRows(FBits, width);
    return true;
}

} // namespace kesto
