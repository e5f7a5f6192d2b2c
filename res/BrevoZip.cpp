// The "BZF0" block writer.
#include "res/BrevoZip.h"

#include "platform/ByteWriter.h"
#include "platform/Errors.h"
#include "res/Lzrw1KH.h"

#include <algorithm>
#include <limits>

namespace kesto {

// Compresses a stream piece by piece into a data area held in memory, which WriteTo then puts out
// behind its header. FOutBuf is scratch space, sized once for the largest chunk and overwritten by
// each one.
TBrevoZip::TBrevoZip()
    : FOutBuf(Lzrw1OutputRoom(kLzrw1MaxChunk))
{
}

void TBrevoZip::Clear()
{
    FData.clear();
    FData.shrink_to_fit();
    FOrigSize = 0;
    FChunkCount = 0;
}

void TBrevoZip::Compress(std::span<const uint8_t> stream)
{
    KESTO_ASSERT(stream.size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max()));
    // This frees the old data area before the input is read, so the input must not be a view of
    // Data().
    Clear();
    FOrigSize = static_cast<int32_t>(stream.size());
    // Each chunk takes at most its own size, one flag byte and the two length bytes.
    size_t chunks = (stream.size() + kLzrw1MaxChunk - 1) / kLzrw1MaxChunk;
    // For 70,000 bytes there are 3 chunks, so 70,009 bytes are reserved.
    FData.reserve(stream.size() + 3 * chunks);

    TByteWriter out(FData);
    for (size_t at = 0; at < stream.size(); at += kLzrw1MaxChunk) {
        auto chunk = stream.subspan(at, std::min(kLzrw1MaxChunk, stream.size() - at));
        size_t length = Lzrw1Compress(chunk, FOutBuf);
        // At most 30,001 for a full chunk, so the length fits in 16 bits.
        out.U16(static_cast<uint16_t>(length));
        out.Bytes(std::span(FOutBuf).first(length));
        ++FChunkCount;
    }
    // Runs after the last chunk, so the length fields are complemented too; the header from
    // WriteTo is not.
    for (uint8_t& byte : FData)
        byte = static_cast<uint8_t>(~byte);
}

void TBrevoZip::WriteTo(std::vector<uint8_t>& stream) const
{
    TByteWriter out(stream);
    out.Text("BZF0");
    out.U32(0);
    out.U32(static_cast<uint32_t>(FChunkCount));
    out.U32(static_cast<uint32_t>(FOrigSize));
    out.U32(static_cast<uint32_t>(DataSize()));
    out.Bytes(FData);
}

} // namespace kesto
