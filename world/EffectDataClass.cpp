// Reading effect files of the three versions into one in-memory form.
#include "world/EffectDataClass.h"

#include "platform/ByteReader.h"
#include "platform/PathResolver.h"

#include <algorithm>
#include <fstream>

namespace kesto {

namespace {

    constexpr size_t kMagicSize = 6;
    constexpr size_t kProbeSize = 20;
    // The direction offsets fill the header's tail: eight directions of 4 bytes from byte 20 end
    // at 20 + 32 = 52. "EFD2" adds the six extra bytes, hence 58.
    constexpr size_t kEfd1HeaderSize = 52;
    constexpr size_t kEfd2HeaderSize = 58;
    constexpr size_t kEfd0HeaderSize = 115;
    // Two lead bytes plus four layers of 9 bytes each: 2 + 4 * 9 = 38.
    constexpr size_t kFrameSize = 38;
    constexpr size_t kEfd0FrameSize = 47;
    /// Converted "EFD0" frames carry this in the layers' stored words, and these modes for C and D.
    constexpr uint16_t kEfd0Reserved = 0x0101;
    constexpr uint8_t kEfd0ModeC = 3;
    constexpr uint8_t kEfd0ModeD = 11;

    /// The text of the magic field up to its first zero byte.
    std::string_view MagicOf(std::span<const uint8_t> probe)
    {
        return TByteReader(probe).TextAt(0, kMagicSize);
    }

    // Consumes 9 bytes. The reader advances with each call, so the order of these statements is
    // the file layout and must not change.
    TEffectLayer ReadLayer(TByteReader& reader)
    {
        TEffectLayer layer;
        layer.Index = reader.I16();
        layer.X = reader.I16();
        layer.Y = reader.I16();
        layer.Reserved = reader.U16();
        layer.Mode = reader.U8();
        return layer;
    }

    TEffectFrame ParseFrame(std::span<const uint8_t> record)
    {
        TByteReader reader(record);
        TEffectFrame frame;
        frame.Lead = reader.U8();
        frame.FrameTime = reader.U8();
        for (TEffectLayer& layer : frame.Layers)
            layer = ReadLayer(reader);
        return frame;
    }

    /// An "EFD0" frame has two layers; C and D are absent with the old format's fixed modes.
    TEffectFrame ParseEfd0Frame(std::span<const uint8_t> record)
    {
        // Unlike the newer records, the fields of one layer are scattered here, so they are read
        // by position. The coordinates lie four bytes apart, and only 16 bits of each are taken.
        TByteReader p(record);
        TEffectFrame frame { .Lead = p.U8At(0), .FrameTime = p.U8At(35) };
        frame.Layers[0] = { .Index = p.I16At(39),
            .X = p.I16At(1),
            .Y = p.I16At(5),
            .Reserved = kEfd0Reserved,
            .Mode = p.U8At(33) };
        frame.Layers[1] = { .Index = p.I16At(43),
            .X = p.I16At(9),
            .Y = p.I16At(13),
            .Reserved = kEfd0Reserved,
            .Mode = p.U8At(34) };
        // Index is left out and so keeps its default of -1, which marks the layer as absent.
        frame.Layers[2] = { .Reserved = kEfd0Reserved, .Mode = kEfd0ModeC };
        frame.Layers[3] = { .Reserved = kEfd0Reserved, .Mode = kEfd0ModeD };
        return frame;
    }

} // namespace

// The pointer refers into the frame vector, so Clear or another load invalidates it.
const TEffectFrame* TEffectDataClass::Frame(int32_t index) const
{
    if (index < 0 || index >= FrameCount())
        return nullptr;
    return &FFrames[static_cast<size_t>(index)];
}

int32_t TEffectDataClass::FrameDelay(int32_t index) const
{
    const TEffectFrame* frame = Frame(index);
    // A stored time of 0 is returned as 0; the default stands in only for a missing frame.
    return frame != nullptr ? frame->FrameTime : kDefaultFrameDelay;
}

int32_t TEffectDataClass::BitmapCount(TEffectLayerId layer) const
{
    return static_cast<int32_t>(FBitmaps[static_cast<size_t>(layer)].size());
}

const TXDib* TEffectDataClass::Bitmap(TEffectLayerId layer, int32_t index) const
{
    const std::vector<TXDib>& list = FBitmaps[static_cast<size_t>(layer)];
    if (index < 0 || index >= static_cast<int32_t>(list.size()))
        return nullptr;
    return &list[static_cast<size_t>(index)];
}

TEffectOffset TEffectDataClass::Offset(int32_t dir) const
{
    if (dir < 0 || dir >= static_cast<int32_t>(FOffsets.size()))
        return {};
    return FOffsets[static_cast<size_t>(dir)];
}

void TEffectDataClass::Clear()
{
    FFrames.clear();
    // Only the four lists are emptied; the array itself stays, so a layer id remains a valid
    // index.
    for (std::vector<TXDib>& list : FBitmaps)
        list.clear();
    FOffsets = {};
    FExtra = {};
}

void TEffectDataClass::LoadFromFile(std::string_view fileName, TPathResolver& files)
{
    // Clearing before the lookup makes a missing or unreadable file end as empty data instead of
    // keeping the previous contents.
    Clear();
    std::optional<std::filesystem::path> path = files.Find(fileName);
    if (!path)
        return;
    std::ifstream file(*path, std::ios::binary);
    if (file)
        LoadFromStream(file);
}

void TEffectDataClass::LoadFromStream(std::istream& stream)
{
    Clear();
    std::array<uint8_t, kProbeSize> probe {};
    // A stream shorter than 20 bytes is left as empty data, even if its magic is known.
    if (!ReadExactly(stream, probe))
        return;
    // The probe is handed back because the loaders read the whole header again and count their
    // field positions from its start. The stream must therefore be seekable.
    stream.seekg(-static_cast<std::streamoff>(probe.size()), std::ios::cur);
    std::string_view magic = MagicOf(probe);
    if (magic == "EFD2")
        LoadEfd12(stream, true);
    else if (magic == "EFD1")
        LoadEfd12(stream, false);
    else if (magic == "EFD0")
        LoadEfd0(stream);
}

void TEffectDataClass::LoadEfd12(std::istream& stream, bool efd2)
{
    std::array<uint8_t, kEfd2HeaderSize> bytes {};
    // For "EFD1" only 52 bytes are read; the rest of the buffer stays zero and is not used.
    if (!ReadExactly(stream, std::span(bytes).first(efd2 ? kEfd2HeaderSize : kEfd1HeaderSize)))
        return;
    TByteReader header(bytes);
    for (size_t dir = 0; dir < FOffsets.size(); ++dir)
        FOffsets[dir] = { header.I16At(20 + dir * 4), header.I16At(22 + dir * 4) };
    if (efd2)
        std::ranges::copy(header.BytesAt(kEfd1HeaderSize, FExtra.size()), FExtra.begin());
    std::array<uint8_t, kFrameSize> record {};
    // The count is a single byte, so there are at most 255 frames and no limit check is needed.
    for (int32_t i = 0; i < header.U8At(15); ++i) {
        if (!ReadExactly(stream, record))
            return;
        FFrames.push_back(ParseFrame(record));
    }
    // Bytes 16 to 19 hold the bitmap counts of A to D. The lists follow each other without a
    // marker, so after a failed picture the start of the next list is unknown and reading stops.
    for (size_t layer = 0; layer < kEffectLayerCount; ++layer)
        if (!ReadBitmaps(stream, static_cast<TEffectLayerId>(layer), header.U8At(16 + layer)))
            return;
}

void TEffectDataClass::LoadEfd0(std::istream& stream)
{
    std::array<uint8_t, kEfd0HeaderSize> bytes {};
    if (!ReadExactly(stream, bytes))
        return;
    TByteReader header(bytes);
    // Offsets are 32-bit fields of which only the low half counts.
    for (size_t dir = 0; dir < FOffsets.size(); ++dir)
        FOffsets[dir] = { header.I16At(51 + dir * 8), header.I16At(55 + dir * 8) };
    int32_t frameCount = header.I32At(6);
    // Too large a count leaves the offsets set but reads neither frames nor bitmaps. A negative
    // one passes, gives no frames and goes on to the bitmaps.
    if (frameCount >= kMaxEfd0Frames)
        return;
    std::array<uint8_t, kEfd0FrameSize> record {};
    for (int32_t i = 0; i < frameCount; ++i) {
        if (!ReadExactly(stream, record))
            return;
        FFrames.push_back(ParseEfd0Frame(record));
    }
    // B's pictures begin where A's end, so they are read only when A's list came in whole.
    if (ReadBitmaps(stream, TEffectLayerId::A, header.I32At(10)))
        ReadBitmaps(stream, TEffectLayerId::B, header.I32At(14));
}

bool TEffectDataClass::ReadBitmaps(std::istream& stream, TEffectLayerId layer, int64_t count)
{
    // Every picture consumes at least its 14-byte file header, so a huge count ends with the stream.
    std::vector<TXDib>& list = FBitmaps[static_cast<size_t>(layer)];
    // A count of zero or less reads nothing and still counts as success.
    for (int64_t i = 0; i < count; ++i) {
        TXDib dib;
        if (!dib.LoadFromStream(stream))
            return false;
        list.push_back(std::move(dib));
    }
    return true;
}

} // namespace kesto
