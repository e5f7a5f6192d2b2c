// TDynamicObject: a door, fire, fountain or other animated thing on the map that the server controls.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kesto {

class IClock;
class TA2Image;
class TBackScreen;
class TBrvClass;
class TEffectClass;
class TEffectDataList;
class TRandom;

/// The other cells an object covers besides its own: Count (0..10) offsets of signed cells.
struct TDynamicObjectShape {
    static constexpr int32_t kMaxCells = 10;
    struct TOffset {
        int8_t X = 0;
        int8_t Y = 0;
        bool operator==(const TOffset&) const = default;
    };
    uint8_t Count = 0;
    std::array<TOffset, kMaxCells> Offsets {};

    bool operator==(const TDynamicObjectShape&) const = default;
};

/// How a dynamic object plays its frames.
enum class TDynamicPlayMode : uint8_t { Once = 0, Loop = 1 };

/// A dynamic object is reused: Clear frees it for the next arrival and Initialize takes it into use.
class TDynamicObject {
public:
    /// Ticks a frame shows at least.
    static constexpr int32_t kFrameTicks = 15;
    /// Ticks a health bar shows.
    static constexpr int32_t kHealthBarTicks = 200;

    /// The effect data and the clock must outlive the object.
    TDynamicObject(TEffectDataList& effects, const IClock& clock);
    ~TDynamicObject();
    TDynamicObject(const TDynamicObject&) = delete;
    TDynamicObject& operator=(const TDynamicObject&) = delete;

    /// Takes the object into use at cell (x, y) with the frames of library "x<image>.brv". A looping object
    /// starts at a random frame 0 .. first + 4 so that neighbours do not move in step.
    void Initialize(std::string_view name, int32_t id, const TDynamicObjectShape& shape, uint8_t mode,
        uint16_t first, uint16_t last, int32_t image, int32_t x, int32_t y, TRandom& random);
    /// Inactive, no name, its effect freed.
    void Clear();
    void SetFrames(uint8_t mode, uint16_t first, uint16_t last);
    void SetName(std::string_view name) { FName = name; }
    /// Starts effect `number` at the object's point, direction 0, at once.
    void StartEffect(int32_t number, uint8_t kind);
    void ShowHealthBar(int32_t percent);

    /// Hides an expired health bar and takes the next frame when its time has come.
    void Update(int32_t tick, TBrvClass& sprites);
    void UpdateEffect(int32_t tick);
    /// The effect's back layer, the picture, the health bar and the effect's front layers.
    void Draw(TBackScreen& screen) const;
    /// Whether world pixel (x, y) lies on the current picture; false while the object shows none.
    bool HitTest(int32_t x, int32_t y) const;
    /// Whether the object stands on cell (x, y) or covers it with its shape.
    bool Covers(int32_t x, int32_t y) const;

    /// The frame library's name.
    std::string LibraryName() const;
    bool Active() const { return FActive; }
    int32_t Id() const { return FId; }
    const std::string& Name() const { return FName; }
    int32_t CellX() const { return FCellX; }
    int32_t CellY() const { return FCellY; }
    int32_t PixelX() const { return FPixelX; }
    int32_t PixelY() const { return FPixelY; }
    int32_t ImageNumber() const { return FImageNumber; }
    uint8_t PlayMode() const { return FPlayMode; }
    uint16_t FirstFrame() const { return FFirstFrame; }
    uint16_t LastFrame() const { return FLastFrame; }
    int32_t CurrentFrame() const { return FCurrentFrame; }
    int32_t LastFrameTick() const { return FLastFrameTick; }
    /// Owned by the sprite cache; null while none shows.
    const TA2Image* CurrentImage() const { return FCurrentImage; }
    const TDynamicObjectShape& Shape() const { return FShape; }
    int32_t HealthBarTick() const { return FHealthBarTick; }
    int32_t HealthBarPercent() const { return FHealthBarPercent; }
    /// The running effect, or null.
    const TEffectClass* Effect() const { return FEffect.get(); }

private:
    TEffectDataList& FEffects;
    const IClock& FClock;

    bool FActive = false;
    int32_t FId = 0;
    std::string FName;
    int32_t FCellX = 0;
    int32_t FCellY = 0;
    int32_t FPixelX = 0;
    int32_t FPixelY = 0;
    int32_t FImageNumber = 0;
    uint8_t FPlayMode = 0;
    uint16_t FFirstFrame = 0;
    uint16_t FLastFrame = 0;
    int32_t FCurrentFrame = 0;
    int32_t FLastFrameTick = 0;
    const TA2Image* FCurrentImage = nullptr;
    TDynamicObjectShape FShape;
    int32_t FHealthBarTick = 0;
    int32_t FHealthBarPercent = 0;
    std::unique_ptr<TEffectClass> FEffect;
};

} // namespace kesto
