// Reading effect files of the three versions into one in-memory form.
#include "world/EffectDataClass.h"

#include "platform/PathResolver.h"

#include <fstream>

namespace kesto {

namespace {

    constexpr size_t kMagicSize = 6;
    constexpr size_t kProbeSize = 20;
    constexpr size_t kEfd1HeaderSize = 52;
    constexpr size_t kEfd2HeaderSize = 58;
    constexpr size_t kEfd0HeaderSize = 115;
    constexpr size_t kFrameSize = 38;
    constexpr size_t kEfd0FrameSize = 47;
    /// Converted "EFD0" frames carry this in the layers' stored words, and these modes for C and D.
    constexpr uint16_t kEfd0Reserved = 0x0101;
    constexpr uint8_t kEfd0ModeC = 3;
    constexpr uint8_t kEfd0ModeD = 11;

    bool ReadBytes(std::istream& stream, uint8_t* into, size_t count)
    {
        stream.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
        return static_cast<size_t>(stream.gcount()) == count;
    }

    uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
    int16_t I16(const uint8_t* p) { return static_cast<int16_t>(U16(p)); }
    int32_t I32(const uint8_t* p)
    {
        return static_cast<int32_t>(U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16);
    }

    /// The text of the magic field up to its first zero byte.
    std::string_view MagicOf(const uint8_t* field)
    {
        std::string_view text(reinterpret_cast<const char*>(field), kMagicSize);
        return text.substr(0, text.find('\0'));
    }

    TEffectLayer ParseLayer(const uint8_t* p)
    {
        return { .Index = I16(p), .X = I16(p + 2), .Y = I16(p + 4), .Reserved = U16(p + 6), .Mode = p[8] };
    }

    TEffectFrame ParseFrame(const uint8_t* p)
    {
        TEffectFrame frame { .Lead = p[0], .FrameTime = p[1] };
        for (size_t i = 0; i < kEffectLayerCount; ++i)
            frame.Layers[i] = ParseLayer(p + 2 + i * 9);
        return frame;
    }

    /// An "EFD0" frame has two layers; C and D are absent with the old format's fixed modes.
    TEffectFrame ParseEfd0Frame(const uint8_t* p)
    {
        TEffectFrame frame { .Lead = p[0], .FrameTime = p[35] };
        frame.Layers[0] = {
            .Index = I16(p + 39), .X = I16(p + 1), .Y = I16(p + 5), .Reserved = kEfd0Reserved, .Mode = p[33]
        };
        frame.Layers[1] = {
            .Index = I16(p + 43), .X = I16(p + 9), .Y = I16(p + 13), .Reserved = kEfd0Reserved, .Mode = p[34]
        };
        frame.Layers[2] = { .Reserved = kEfd0Reserved, .Mode = kEfd0ModeC };
        frame.Layers[3] = { .Reserved = kEfd0Reserved, .Mode = kEfd0ModeD };
        return frame;
    }

} // namespace

const TEffectFrame* TEffectDataClass::Frame(int32_t index) const
{
    if (index < 0 || index >= FrameCount())
        return nullptr;
    return &FFrames[static_cast<size_t>(index)];
}

int32_t TEffectDataClass::FrameDelay(int32_t index) const
{
    const TEffectFrame* frame = Frame(index);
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
    for (std::vector<TXDib>& list : FBitmaps)
        list.clear();
    FOffsets = {};
    FExtra = {};
}

void TEffectDataClass::LoadFromFile(std::string_view fileName, TPathResolver& files)
{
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
    if (!ReadBytes(stream, probe.data(), probe.size()))
        return;
    stream.seekg(-static_cast<std::streamoff>(probe.size()), std::ios::cur);
    std::string_view magic = MagicOf(probe.data());
    if (magic == "EFD2")
        LoadEfd12(stream, true);
    else if (magic == "EFD1")
        LoadEfd12(stream, false);
    else if (magic == "EFD0")
        LoadEfd0(stream);
}

void TEffectDataClass::LoadEfd12(std::istream& stream, bool efd2)
{
    std::array<uint8_t, kEfd2HeaderSize> header {};
    if (!ReadBytes(stream, header.data(), efd2 ? kEfd2HeaderSize : kEfd1HeaderSize))
        return;
    for (size_t dir = 0; dir < FOffsets.size(); ++dir)
        FOffsets[dir] = { I16(&header[20 + dir * 4]), I16(&header[22 + dir * 4]) };
    if (efd2)
        std::copy_n(&header[kEfd1HeaderSize], FExtra.size(), FExtra.begin());
    std::array<uint8_t, kFrameSize> record {};
    for (int32_t i = 0; i < header[15]; ++i) {
        if (!ReadBytes(stream, record.data(), record.size()))
            return;
        FFrames.push_back(ParseFrame(record.data()));
    }
    for (size_t layer = 0; layer < kEffectLayerCount; ++layer)
        if (!ReadBitmaps(stream, static_cast<TEffectLayerId>(layer), header[16 + layer]))
            return;
}

void TEffectDataClass::LoadEfd0(std::istream& stream)
{
    std::array<uint8_t, kEfd0HeaderSize> header {};
    if (!ReadBytes(stream, header.data(), header.size()))
        return;
    // Offsets are 32-bit fields of which only the low half counts.
    for (size_t dir = 0; dir < FOffsets.size(); ++dir)
        FOffsets[dir] = { I16(&header[51 + dir * 8]), I16(&header[55 + dir * 8]) };
    int32_t frameCount = I32(&header[6]);
    if (frameCount >= kMaxEfd0Frames)
        return;
    std::array<uint8_t, kEfd0FrameSize> record {};
    for (int32_t i = 0; i < frameCount; ++i) {
        if (!ReadBytes(stream, record.data(), record.size()))
            return;
        FFrames.push_back(ParseEfd0Frame(record.data()));
    }
    if (ReadBitmaps(stream, TEffectLayerId::A, I32(&header[10])))
        ReadBitmaps(stream, TEffectLayerId::B, I32(&header[14]));
}

bool TEffectDataClass::ReadBitmaps(std::istream& stream, TEffectLayerId layer, int64_t count)
{
    // Every picture consumes at least its 14-byte file header, so a huge count ends with the stream.
    std::vector<TXDib>& list = FBitmaps[static_cast<size_t>(layer)];
    for (int64_t i = 0; i < count; ++i) {
        TXDib dib;
        if (!dib.LoadFromStream(stream))
            return false;
        list.push_back(std::move(dib));
    }
    return true;
}

} // namespace kesto
