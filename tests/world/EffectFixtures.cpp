// Effect file writer and the fake flying-magic host.
#include "tests/world/EffectFixtures.h"

#include "res/BmpFile.h"
#include "tools/BmpWriter.h"
#include "tools/ByteWriter.h"

namespace kesto::test {

namespace {

    void WriteLayer(TByteWriter& out, const TEffectLayer& layer)
    {
        out.U16(static_cast<uint16_t>(layer.Index));
        out.U16(static_cast<uint16_t>(layer.X));
        out.U16(static_cast<uint16_t>(layer.Y));
        out.U16(layer.Reserved);
        out.U8(layer.Mode);
    }

    void WriteFrame(TByteWriter& out, const TEffectFrame& frame)
    {
        out.U8(frame.Lead);
        out.U8(frame.FrameTime);
        for (const TEffectLayer& layer : frame.Layers)
            WriteLayer(out, layer);
    }

    /// The old 47-byte record: 32-bit offsets and indices, modes and time after them.
    void WriteEfd0Frame(TByteWriter& out, const TEffectFrame& frame)
    {
        const TEffectLayer& a = frame.Layer(TEffectLayerId::A);
        const TEffectLayer& b = frame.Layer(TEffectLayerId::B);
        out.U8(frame.Lead);
        out.I32(a.X);
        out.I32(a.Y);
        out.I32(b.X);
        out.I32(b.Y);
        out.Zeros(16);
        out.U8(a.Mode);
        out.U8(b.Mode);
        out.U8(frame.FrameTime);
        out.Zeros(3);
        out.I32(a.Index);
        out.I32(b.Index);
    }

    void WriteHeader(TByteWriter& out, const TEffectFile& file, TEffectVersion version, size_t layers)
    {
        if (version == TEffectVersion::Efd0) {
            out.Magic("EFD0", 6);
            out.I32(static_cast<int32_t>(file.Frames.size()));
            for (size_t i = 0; i < layers; ++i)
                out.I32(static_cast<int32_t>(file.Bitmaps[i].size()));
            out.Zeros(33);
            for (const TEffectOffset& offset : file.Offsets) {
                out.I32(offset.X);
                out.I32(offset.Y);
            }
            return;
        }
        out.Magic(version == TEffectVersion::Efd2 ? "EFD2" : "EFD1", 6);
        out.Zeros(9);
        out.U8(static_cast<uint8_t>(file.Frames.size()));
        for (size_t i = 0; i < layers; ++i)
            out.U8(static_cast<uint8_t>(file.Bitmaps[i].size()));
        for (const TEffectOffset& offset : file.Offsets) {
            out.U16(static_cast<uint16_t>(offset.X));
            out.U16(static_cast<uint16_t>(offset.Y));
        }
        if (version == TEffectVersion::Efd2)
            out.Bytes(file.Extra);
    }

} // namespace

std::string EncodeEffectFile(const TEffectFile& file, TEffectVersion version, int bitCount)
{
    size_t layers = version == TEffectVersion::Efd0 ? 2 : kEffectLayerCount;
    TByteWriter out;
    WriteHeader(out, file, version, layers);
    for (const TEffectFrame& frame : file.Frames) {
        if (version == TEffectVersion::Efd0)
            WriteEfd0Frame(out, frame);
        else
            WriteFrame(out, frame);
    }
    for (size_t i = 0; i < layers; ++i)
        for (const TEffectBitmap& bitmap : file.Bitmaps[i]) {
            TPicture16 picture { bitmap.Pixels, bitmap.Width, bitmap.Height };
            out.Bytes(EncodeBmpStream(picture, bitCount, TBmpRowOrder::TopDown).value());
        }
    return std::string(out.Data().begin(), out.Data().end());
}

TEffectBitmap SolidBitmap(int32_t width, int32_t height, uint16_t color)
{
    return { width, height, std::vector<uint16_t>(static_cast<size_t>(width * height), color) };
}

TEffectFrame LayerAFrame(uint8_t time, int16_t indexA, uint8_t modeA)
{
    TEffectFrame frame { .FrameTime = time };
    frame.Layers[0] = { .Index = indexA, .Mode = modeA };
    return frame;
}

TEffectFile NumberedFrames(int32_t count, uint8_t time)
{
    TEffectFile file;
    for (int32_t i = 0; i < count; ++i) {
        file.Frames.push_back(LayerAFrame(time, static_cast<int16_t>(i)));
        file.Bitmaps[0].push_back(SolidBitmap(4, 4, static_cast<uint16_t>(100 + i)));
    }
    return file;
}

bool TFakeMagicHost::GetActorScreenPosition(uint32_t id, int32_t& x, int32_t& y) const
{
    auto found = Actors.find(id);
    if (id == 0 || found == Actors.end())
        return false;
    x = found->second.first;
    y = found->second.second;
    return true;
}

TA2ImageLib* TFakeMagicHost::GetImageLib(std::string_view name, int32_t /*tick*/)
{
    return HasLibrary && name == LibraryName ? &Library : nullptr;
}

} // namespace kesto::test
