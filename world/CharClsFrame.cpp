// TCharClass pictures: composing layered frames into the frame cache, the layer order of weapons and
// capes, monster sprites, drawing by DrawMode and hit testing.
#include "world/CharCls.h"

#include "gfx/A2ImageLib.h"
#include "gfx/A2Img.h"
#include "platform/Clock.h"
#include "res/BrvCls.h"
#include "res/EtcBrvClass.h"
#include "world/BackScrn.h"
#include "world/ColorPair.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace kesto {

namespace {

    // Turns an actor's frame number into pixels on the back screen and answers whether a point
    // lies on them. Draw first calls BuildFrame, which for a layered actor finds the picture in
    // the slot cache or stacks body and layers into a new one, and for a monster notes the frame
    // number and looks up the overlay. The draw routines then read what BuildFrame left: the
    // current slot or monster frame, and the overlay image. HitTest reads the same state without
    // building, so it answers for the frame built last.
    constexpr uint8_t kKindMonster = 3;
    constexpr int32_t kFrameMiddle = TCharClass::kFrameSize / 2;
    constexpr int32_t kLayers = 10;
    constexpr int32_t kBodyLayers = 6; ///< layers 0..5 lie on the body in their own order
    /// Lifts below this many pixels float the actor; higher values stand on the ground.
    constexpr int32_t kFloatLimit = 32;
    constexpr int32_t kOverlayLighten = 20;
    constexpr int32_t kHealthBarLift = 36;
    constexpr int32_t kSignImage = 11;
    constexpr int32_t kShimmerShift = 4;

    // Both ends belong to the range.
    struct TImageRange {
        int16_t First;
        int16_t Last;
    };

    // The images of each sprite group that show the actor from a side where the last layer (a weapon or
    // cape) lies behind the body, so it is drawn before layers 6..8.
    constexpr TImageRange kGroup0Behind[] = { { 0, 5 }, { 30, 53 }, { 78, 98 }, { 111, 125 }, { 150, 170 },
        { 183, 195 }, { 212, 223 }, { 242, 265 }, { 272, 274 }, { 287, 295 } };
    constexpr TImageRange kGroup2Behind[] = { { 0, 0 }, { 3, 8 }, { 13, 16 }, { 22, 25 }, { 31, 34 },
        { 36, 36 }, { 44, 46 }, { 53, 57 }, { 63, 66 }, { 71, 71 } };
    constexpr TImageRange kGroup3Behind[] = { { 0, 0 }, { 3, 7 }, { 11, 15 }, { 19, 23 }, { 28, 29 },
        { 40, 41 }, { 48, 50 }, { 56, 56 }, { 59, 59 }, { 62, 63 } };
    constexpr TImageRange kGroup4Behind[] = { { 0, 4 }, { 25, 39 } };

    // Groups without a table, such as 1, keep the last layer on top. Frame 2004 is group 4, image
    // 4, inside { 0, 4 }, so the layer goes behind; frame 2005 lies between the two ranges, so it
    // goes in front.
    bool LastLayerBehind(int32_t group, int32_t image)
    {
        std::span<const TImageRange> ranges;
        switch (group) {
        case 0:
            ranges = kGroup0Behind;
            break;
        case 2:
            ranges = kGroup2Behind;
            break;
        case 3:
            ranges = kGroup3Behind;
            break;
        case 4:
            ranges = kGroup4Behind;
            break;
        default:
            return false;
        }
        return std::any_of(ranges.begin(), ranges.end(),
            [image](const TImageRange& range) { return image >= range.First && image <= range.Last; });
    }

    bool IsAttack(int32_t action) { return action >= 30 && action <= 39; }

    /// A layer library's name: its letter, the layer's image number and the sprite group.
    std::string LibraryName(char letter, int32_t image, int32_t group)
    {
        // The right operand is a std::string, so the letter is joined as a character and not added
        // as a number: 'a', 12 and 2 give "a122.brv".
        return letter + std::to_string(image) + std::to_string(group) + ".brv";
    }

} // namespace

int32_t TCharClass::SlotFrame(int32_t slot) const
{
    if (slot < 0 || slot >= kFrameSlots)
        return -1;
    return FFrameCache[static_cast<size_t>(slot)].Frame;
}

// ---- Sprite libraries -----------------------------------------------------------------------------

const TA2Image* TCharClass::SpriteImage(const std::string& name, int32_t image, int32_t tick)
{
    // The picture belongs to the sprite cache, which may evict the library, so the pointer must
    // not be kept for later draws.
    TA2ImageLib* library = FServices.SpriteCache.GetImageLib(name, tick);
    return library != nullptr ? library->Items(image) : nullptr;
}

std::string TCharClass::LayerLibraryName(int32_t layer, int32_t group) const
{
    // Sex 0 takes the letters a to j for layers 0 to 9, other values n to w: layer 3 is 'd' or
    // 'q'. The layer also indexes Layers, so it must be in range here.
    char letter = static_cast<char>((FFeature.Sex == 0 ? 'a' : 'n') + layer);
    return LibraryName(letter, FFeature.Layers[static_cast<size_t>(layer)].Image, group);
}

// Sprite 12 gives "z12.brv" and, for the overlay, "z12m.brv". The name holds no group, so a
// monster's frame is used mod 500 alone.
std::string TCharClass::MonsterLibraryName(bool overlay) const
{
    return "z" + std::to_string(FFeature.MonsterSprite) + (overlay ? "m.brv" : ".brv");
}

TA2ImageLib* TCharClass::GetLayerImageLib(int32_t layer, int32_t tick)
{
    if (layer < 0 || layer >= kLayers)
        return nullptr;
    return FServices.SpriteCache.GetImageLib(LayerLibraryName(layer, 0), tick);
}

const TA2Image* TCharClass::MonsterImage()
{
    if (!FMonsterFrame)
        return nullptr;
    return SpriteImage(MonsterLibraryName(false), *FMonsterFrame % kGroupFrames, FServices.Clock.GameTick());
}

// ---- Composing ------------------------------------------------------------------------------------

void TCharClass::BuildFrame(int32_t frame, int32_t tick)
{
    // Frame 1023 is group 2, image 23.
    int32_t group = frame / kGroupFrames;
    int32_t image = frame % kGroupFrames;
    if (FFeature.Kind == kKindMonster) {
        FMonsterFrame = frame;
        FOverlayImage = SpriteImage(MonsterLibraryName(true), image, tick);
        return;
    }
    bool attacking = FAnimation != nullptr && IsAttack(FAnimation->Action);
    // Set before the early return below, so a new overlay file or an attack starting on the same
    // frame number takes effect even when the picture stays.
    FOverlayImage = attacking && !FOverlayFile.empty() ? SpriteImage(FOverlayFile, image, tick) : nullptr;
    // FCurrentSlot already shows this frame. An FBuiltFrame of -1 equals no frame number and
    // forces the search.
    if (frame == FBuiltFrame)
        return;
    FBuiltFrame = frame;
    for (int32_t slot = 0; slot < kFrameSlots; ++slot) {
        const TFrameSlot& cached = FFrameCache[static_cast<size_t>(slot)];
        if (cached.Frame == frame && cached.Image) {
            FCurrentSlot = slot;
            return;
        }
    }
    int32_t target = TargetSlot();
    // Filling a used slot frees its old picture, so a pointer from CurrentFrameImage must not be
    // held across BuildFrame.
    FFrameCache[static_cast<size_t>(target)] = { ComposeFrame(group, image, tick), frame };
    FCurrentSlot = target;
}

int32_t TCharClass::TargetSlot()
{
    // Every free slot is used before one is replaced, so a cycle of up to 12 frames is composed once.
    for (int32_t slot = 0; slot < kFrameSlots; ++slot)
        if (FFrameCache[static_cast<size_t>(slot)].Frame < 0)
            return slot;
    // No order of use is recorded; a random slot gives way once all are taken.
    return FServices.BackScreen.Random().Next(kFrameSlots - 1);
}

std::unique_ptr<TA2Image> TCharClass::ComposeFrame(int32_t group, int32_t image, int32_t tick)
{
    auto picture = std::make_unique<TA2Image>(kFrameSize, kFrameSize, 0, 0);
    int32_t top = kFrameMiddle;
    // A lift of 5 starts the layers at 75 less a small random amount. The result is cached, so a
    // frame keeps the offset it was composed with until it is composed again.
    if (FFeature.Lift > 0 && FFeature.Lift < kFloatLimit)
        top -= FFeature.Lift + FServices.BackScreen.Random().Next(2);
    // The body has no image number of its own but shares that of layer 0; a digit takes the place
    // of the layer letter.
    std::string bodyName = LibraryName(FFeature.Sex == 0 ? '0' : '1', FFeature.Layers[0].Image, group);
    if (const TA2Image* body = SpriteImage(bodyName, image, tick))
        picture->DrawImage(body, body->Px() + kFrameMiddle, body->Py() + kFrameMiddle, false);
    for (int32_t layer = 0; layer < kBodyLayers; ++layer)
        DrawLayer(*picture, layer, group, image, top, tick);
    bool behind = LastLayerBehind(group, image);
    // What is drawn later covers what is there, so a layer 9 that lies behind still covers layers
    // 0..5 but is covered by 6..8.
    for (int32_t layer : behind ? std::array { 9, 6, 7, 8 } : std::array { 6, 7, 8, 9 })
        DrawLayer(*picture, layer, group, image, top, tick);
    // Drawing and HitTest still subtract the full frame's middle afterwards, so the picture's
    // offsets must account for what the crop removes.
    picture->Crop();
    return picture;
}

void TCharClass::DrawLayer(
    TA2Image& picture, int32_t layer, int32_t group, int32_t image, int32_t top, int32_t tick)
{
    // A missing library or image leaves out just this layer; the rest of the picture is still
    // composed.
    const TA2Image* source = SpriteImage(LayerLibraryName(layer, group), image, tick);
    if (source == nullptr)
        return;
    // The sprite's offsets count from the frame's middle: a Px of -20 puts its left edge at 60.
    int32_t x = source->Px() + kFrameMiddle;
    int32_t y = source->Py() + top;
    uint8_t color = FFeature.Layers[static_cast<size_t>(layer)].Color;
    // Color 0 means untinted; other values are turned into a tint colour and brightness.
    if (color == 0) {
        picture.DrawImage(source, x, y, true);
        return;
    }
    TColorPair tint = GetColorPair(color);
    picture.DrawImageTint(source, x, y, tint.Color, tint.Brightness);
}

const TA2Image* TCharClass::CurrentFrameImage()
{
    if (FFeature.Kind == kKindMonster)
        return MonsterImage();
    return FFrameCache[static_cast<size_t>(FCurrentSlot)].Image.get();
}

// ---- Drawing --------------------------------------------------------------------------------------

void TCharClass::Draw(int32_t tick)
{
    // Must come first: the routines below draw the slot, monster frame and overlay this call
    // selects.
    BuildFrame(FFrameNumber, tick);
    if (FFeature.Kind == kKindMonster)
        DrawMonster();
    else
        DrawLayered();
    if (FHealthBarTick != 0)
        FServices.BackScreen.DrawHealthBar(FPixelX, FPixelY, kHealthBarLift, FHealthBarPercent);
}

void TCharClass::DrawMonster()
{
    TBackScreen& screen = FServices.BackScreen;
    const TA2Image* sprite = MonsterImage();
    switch (FFeature.DrawMode) {
    case 0:
        screen.DrawSprite(sprite, FPixelX, FPixelY);
        break;
    case 2:
        screen.DrawShimmer(sprite, FPixelX, FPixelY, kShimmerShift, 3);
        break;
    case 3:
        screen.DrawShimmer(sprite, FPixelX, FPixelY, kShimmerShift, 0);
        break;
    default:
        break;
    }
    // Drawn after the sprite so that it brightens the finished picture; FOverlayImage is null when
    // the monster has no overlay library.
    screen.DrawLighten(FOverlayImage, FPixelX, FPixelY, kOverlayLighten);
}

void TCharClass::DrawLayered()
{
    TBackScreen& screen = FServices.BackScreen;
    const TA2Image* picture = CurrentFrameImage();
    // Puts the composed picture's point (80, 80) on the reference point: with FPixelX 400 the
    // frame starts at 320.
    int32_t x = FPixelX - kFrameMiddle;
    int32_t y = FPixelY - kFrameMiddle;
    switch (FFeature.DrawMode) {
    case 0:
        screen.DrawSprite(picture, x, y);
        // The overlay comes straight from a library and was not placed in the 160-pixel frame, so
        // it takes the reference point without the shift.
        screen.DrawLighten(FOverlayImage, FPixelX, FPixelY, kOverlayLighten);
        if (FShowSign)
            screen.DrawSign(FServices.ViewImages.GetImage(kSignImage), FSignText, FPixelX, FPixelY);
        break;
    case 1:
        // Hidden: only its own player sees it, rippled.
        if (FId == FServices.World.MyId)
            screen.DrawShimmer(picture, x, y, kShimmerShift, 3);
        break;
    case 2:
        screen.DrawShimmer(picture, x, y, kShimmerShift, 3);
        break;
    case 3:
        screen.DrawShimmer(picture, x, y, kShimmerShift, 0);
        break;
    default:
        break;
    }
}

// ---- Hit test -------------------------------------------------------------------------------------

bool TCharClass::HitTest(int32_t x, int32_t y)
{
    const TA2Image* picture = CurrentFrameImage();
    // A layered actor not composed yet shows nothing, so nothing of it can be under the mouse.
    if (picture == nullptr)
        return false;
    // With FPixelX 400 and Px 55, a layered picture starts at 400 + 55 - 80 = 375, so x = 380
    // tests column 5. Monster sprites skip the 80, just as DrawMonster does.
    int32_t left = FPixelX + picture->Px();
    int32_t top = FPixelY + picture->Py();
    if (FFeature.Kind != kKindMonster) {
        left -= kFrameMiddle;
        top -= kFrameMiddle;
    }
    int32_t dx = x - left;
    int32_t dy = y - top;
    if (dx <= 0 || dy <= 0 || dx >= picture->Width() || dy >= picture->Height())
        return false;
    // Pixel value 0 is transparent, so the gaps in a picture let the point through.
    return picture->Pixel(dx, dy) != 0;
}

} // namespace kesto
