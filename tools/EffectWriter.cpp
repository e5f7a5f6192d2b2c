// Effect file writer.
#include "tools/EffectWriter.h"

#include "platform/ByteWriter.h"

namespace kesto {

namespace {

    constexpr size_t kMagicField = 6;
    // EFD1 and EFD2 keep a count in one byte, so 256 entries would be written as 0. Fits refuses
    // such lists before a writer runs.
    constexpr size_t kMaxCount = 255;

    void PutLayer(TByteWriter& out, const TEffectLayer& layer)
    {
        // Negative values wrap to two's complement in the cast: an index of -1, an unused layer,
        // is written as FF FF.
        out.U16(static_cast<uint16_t>(layer.Index));
        out.U16(static_cast<uint16_t>(layer.X));
        out.U16(static_cast<uint16_t>(layer.Y));
        out.U16(layer.Reserved);
        out.U8(layer.Mode);
    }

    void PutEfd12(TByteWriter& out, const TEffectFileData& effect, bool efd2)
    {
        out.Magic(efd2 ? "EFD2" : "EFD1", kMagicField);
        out.Zeros(9);
        out.U8(static_cast<uint8_t>(effect.Frames.size()));
        for (const auto& list : effect.Bitmaps)
            out.U8(static_cast<uint8_t>(list.size()));
        for (const TEffectOffset& offset : effect.Offsets) {
            out.U16(static_cast<uint16_t>(offset.X));
            out.U16(static_cast<uint16_t>(offset.Y));
        }
        // Extra sits between the offsets and the frames, so the frames of EFD2 start 6 bytes later
        // than those of EFD1.
        if (efd2)
            out.Bytes(effect.Extra);
        for (const TEffectFrame& frame : effect.Frames) {
            out.U8(frame.Lead);
            out.U8(frame.FrameTime);
            for (const TEffectLayer& layer : frame.Layers)
                PutLayer(out, layer);
        }
    }

    void PutEfd0Frame(TByteWriter& out, const TEffectFrame& frame)
    {
        // Layers C and D are not read here; Fits must already have refused frames that use them. A
        // record takes 47 bytes: 1 lead, 16 for coordinates, 16 zeros, 2 modes, 1 time, 3 zeros
        // and 8 for the two indices.
        const TEffectLayer& a = frame.Layer(TEffectLayerId::A);
        const TEffectLayer& b = frame.Layer(TEffectLayerId::B);
        out.U8(frame.Lead);
        for (int16_t value : { a.X, a.Y, b.X, b.Y })
            out.I32(value);
        out.Zeros(16);
        out.U8(a.Mode);
        out.U8(b.Mode);
        out.U8(frame.FrameTime);
        out.Zeros(3);
        out.I32(a.Index);
        out.I32(b.Index);
    }

    void PutEfd0(TByteWriter& out, const TEffectFileData& effect)
    {
        out.Magic("EFD0", kMagicField);
        out.I32(static_cast<int32_t>(effect.Frames.size()));
        out.I32(static_cast<int32_t>(effect.Bitmaps[0].size()));
        out.I32(static_cast<int32_t>(effect.Bitmaps[1].size()));
        out.Zeros(33);
        for (const TEffectOffset& offset : effect.Offsets) {
            out.I32(offset.X);
            out.I32(offset.Y);
        }
        for (const TEffectFrame& frame : effect.Frames)
            PutEfd0Frame(out, frame);
    }

    bool Fits(const TEffectFileData& effect, TEffectVersion version)
    {
        // The count limits are tested before the version, so EFD0 is held to 255 as well, although
        // its own count fields are 32 bits wide.
        if (effect.Frames.size() > kMaxCount)
            return false;
        for (const auto& list : effect.Bitmaps)
            if (list.size() > kMaxCount)
                return false;
        if (version != TEffectVersion::Efd0)
            return true;
        if (!effect.Bitmaps[2].empty() || !effect.Bitmaps[3].empty())
            return false;
        // Index 0 names a real bitmap, so a layer counts as used from 0 upwards and as unused
        // below it.
        for (const TEffectFrame& frame : effect.Frames)
            if (frame.Layer(TEffectLayerId::C).Index >= 0 || frame.Layer(TEffectLayerId::D).Index >= 0)
                return false;
        return true;
    }

} // namespace

std::optional<std::vector<uint8_t>> EncodeEffectFile(
    const TEffectFileData& effect, TEffectVersion version, int bitCount, TBmpRowOrder rowOrder)
{
    if (!Fits(effect, version))
        return std::nullopt;
    TByteWriter out;
    if (version == TEffectVersion::Efd0)
        PutEfd0(out, effect);
    else
        PutEfd12(out, effect, version == TEffectVersion::Efd2);
    // The pictures follow the frames in list order, A to D, with no length or offset added between
    // them. Their order must therefore match the order of the counts in the header.
    for (const auto& list : effect.Bitmaps)
        for (const TLibraryImage& bitmap : list) {
            auto picture
                = EncodeBmpStream({ bitmap.Pixels, bitmap.Width, bitmap.Height }, bitCount, rowOrder);
            if (!picture)
                return std::nullopt;
            out.Bytes(*picture);
        }
    return out.Data();
}

} // namespace kesto
