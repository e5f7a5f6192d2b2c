// A small game folder for the actor tests (an animation script, layered sprite libraries, a monster, an
// attack overlay and the sign picture) and the world objects an actor is built on.
#pragma once

#include "platform/Clock.h"
#include "platform/MemoryStatus.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "res/Animater.h"
#include "res/BrvCls.h"
#include "res/EtcBrvClass.h"
#include "tests/support/TempDir.h"
#include "tests/world/WorldFixtures.h"
#include "world/BackScrn.h"
#include "world/CharCls.h"
#include "world/EffectDataList.h"
#include "world/clmap.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kesto::test {

// The script (0.atd) has records in directions 2 and 4 only. Frame numbers are those of the fixture's
// libraries: group 0 images 0..7.
inline constexpr int32_t kScriptedDirection = 4;
inline constexpr int32_t kUnscriptedDirection = 5;
/// Frame time of the walk and of the held motion 57: three frames each.
inline constexpr int32_t kWalkFrameTime = 5;
/// The walk's horizontal frame offsets: the picture starts a cell behind and catches up.
inline constexpr int32_t kWalkOffsets[3] = { -24, -16, -8 };
/// The frame the standing records show.
inline constexpr int32_t kStandFrame = 7;

/// Layer image numbers of the fixture's libraries: look 1 is a figure (body "010", clothes "a10" drawn in
/// grey levels of green for tinting, hair "b10", weapon "g10", sash "j10"), all in sprite group 0; look 2
/// has only layers 6 and 9 ("g2G", "j2G" for groups G = 0..5) as 4 x 4 squares at the same place.
inline constexpr uint8_t kFigureLook = 1;
inline constexpr uint8_t kSquareLook = 2;
inline constexpr uint16_t kSquareSixColor = 0x03E0;
inline constexpr uint16_t kSquareNineColor = 0x7C00;
/// The monster sprite "z5.brv" (a 20 x 16 block) with its overlay "z5m.brv"; the attack overlay "_123.brv".
inline constexpr uint16_t kMonsterSprite = 5;
inline constexpr std::string_view kAttackOverlay = "_123.brv";

/// A feature of the figure: clothes tinted with `clothesColor`, the sash with `sashColor`.
TFeature FigureFeature(uint8_t clothesColor = 0, uint8_t sashColor = 0);
/// A feature with only the two overlapping squares of layers 6 and 9.
TFeature SquaresFeature();
TFeature MonsterFeature();

/// Writes the fixture's game folder when constructed, before the objects that read it.
struct TActorFolder {
    TActorFolder();
    TTempDir Dir;
};

/// The world objects of one actor test, on a fresh copy of the fixture folder.
class TActorWorldFixture : public TActorFolder {
public:
    /// A new actor, initialised with the feature at cell (x, y) facing `dir`.
    std::unique_ptr<TCharClass> NewActor(const TFeature& feature, int32_t id = 7, int32_t x = 10,
        int32_t y = 10, int32_t dir = kScriptedDirection);

    struct TPlentyMemory final : IMemoryStatus {
        int64_t AvailablePhysicalBytes() const override { return int64_t { 1 } << 40; }
    };

    TPathResolver Files { Dir.Path() };
    TMessageBoxRecorder Boxes;
    TTestClock Clock;
    TPlentyMemory Memory;
    TBrvClass SpriteCache { ".\\sprite\\", Files, Boxes, Clock, Memory };
    TAnimater Animater { Files, Boxes };
    TEffectDataList EffectCache { Files };
    TEtcBrvClass ViewImages { ".\\ect\\view.brv", Files, Boxes };
    TTestText Text;
    TBackScreen Screen { Clock, Text.Fonts, Text.TextBitmap };
    TMap Map { Files };
    TActorWorld World;
    TActorServices Services { Clock, SpriteCache, Animater, EffectCache, ViewImages, Screen, Map, World };
};

} // namespace kesto::test
