// TEffectDataClass: one effect file ("EFD0", "EFD1", "EFD2"): frames of up to four layers, each layer a
// bitmap of its own list, and one drawing offset per direction.
#pragma once

#include "gfx/XDib.h"

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kesto {

class TPathResolver;

/// The four layers of a frame and their bitmap lists.
enum class TEffectLayerId { A, B, C, D };
inline constexpr size_t kEffectLayerCount = 4;

/// One layer of a frame; an Index below 0 means the frame has no such layer.
struct TEffectLayer {
    int16_t Index = -1;
    int16_t X = 0;
    int16_t Y = 0;
    uint16_t Reserved = 0; ///< stored with the frame, not drawn
    uint8_t Mode = 0; ///< blend mode

    bool operator==(const TEffectLayer&) const = default;
};

/// A frame record: how long it is shown and its layers A..D.
struct TEffectFrame {
    uint8_t Lead = 0; ///< stored with the frame, not drawn
    uint8_t FrameTime = 0; ///< ticks
    std::array<TEffectLayer, kEffectLayerCount> Layers {};

    const TEffectLayer& Layer(TEffectLayerId id) const { return Layers[static_cast<size_t>(id)]; }
    bool operator==(const TEffectFrame&) const = default;
};

/// A drawing offset of one direction, in pixels.
struct TEffectOffset {
    int16_t X = 0;
    int16_t Y = 0;

    bool operator==(const TEffectOffset&) const = default;
};

class TEffectDataClass {
public:
    /// The frame time of a frame index outside the list.
    static constexpr int32_t kDefaultFrameDelay = 10;
    /// An "EFD0" file announcing this many frames or more holds none.
    static constexpr int32_t kMaxEfd0Frames = 256;

    /// The file name without folder, as the cache knows it.
    const std::string& Name() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }

    int32_t FrameCount() const { return static_cast<int32_t>(FFrames.size()); }
    /// The frame at `index`, or null outside the list.
    const TEffectFrame* Frame(int32_t index) const;
    /// The frame's time in ticks, or kDefaultFrameDelay outside the list.
    int32_t FrameDelay(int32_t index) const;
    const std::vector<TEffectFrame>& Frames() const { return FFrames; }

    int32_t BitmapCount(TEffectLayerId layer) const;
    /// Bitmap `index` of a layer's list, or null outside it.
    const TXDib* Bitmap(TEffectLayerId layer, int32_t index) const;
    /// The offset of direction `dir`; (0, 0) for a value other than 0..7.
    TEffectOffset Offset(int32_t dir) const;
    const std::array<uint8_t, 6>& Extra() const { return FExtra; }

    /// Empties the frames, bitmaps, offsets and extra bytes (the name stays).
    void Clear();
    /// Replaces the contents with the file's, read through the game folder; a missing file leaves the data
    /// empty.
    void LoadFromFile(std::string_view fileName, TPathResolver& files);
    /// Replaces the contents with an effect file read from the stream's position. A damaged file keeps what
    /// was read before the damage, an unknown magic nothing; no failure is reported.
    void LoadFromStream(std::istream& stream);

private:
    void LoadEfd12(std::istream& stream, bool efd2);
    void LoadEfd0(std::istream& stream);
    /// Reads up to `count` bitmaps into a layer's list; false when the stream ends first.
    bool ReadBitmaps(std::istream& stream, TEffectLayerId layer, int64_t count);

    std::string FName;
    std::vector<TEffectFrame> FFrames;
    std::array<std::vector<TXDib>, kEffectLayerCount> FBitmaps;
    std::array<TEffectOffset, 8> FOffsets {};
    std::array<uint8_t, 6> FExtra {};
};

} // namespace kesto
