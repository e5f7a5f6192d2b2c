// TCharClass: one being on the map (player character, monster or non-player character), its motions,
// its composed picture and its speech, health bar and sign.
#pragma once

#include "net/uFeature.h"
#include "platform/StringList.h"
#include "res/Animater.h"
#include "world/EffectList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kesto {

class IClock;
class TA2Image;
class TA2ImageLib;
class TBackScreen;
class TBrvClass;
class TEffectDataList;
class TEtcBrvClass;
class TMap;
struct TSmChangeName;

/// Action codes the actors play or treat specially.
inline constexpr int32_t kActionDie = 1;
inline constexpr int32_t kActionSitDown = 3;
inline constexpr int32_t kActionStandUp = 4;
inline constexpr int32_t kActionStand = 10; ///< 10 + stance
inline constexpr int32_t kActionWalk = 20; ///< 20 + stance
inline constexpr int32_t kActionFlourish = 40; ///< 40 + stance
/// The motion that locks the own character until it stands again.
inline constexpr int32_t kActionLocked = 51;

/// The own character's id and cell, and the position hold of the actor list: the world state every
/// actor reads and the own actor reports its cell to.
struct TActorWorld {
    int32_t MyId = 0;
    int32_t MyX = 0;
    int32_t MyY = 0;
    /// While set, actors keep new positions pending; their next update applies them.
    bool HoldPositions = false;
};

/// What an actor reads, loads from and draws into; each must outlive the actors.
struct TActorServices {
    const IClock& Clock;
    TBrvClass& SpriteCache;
    const TAnimater& Animater;
    /// The effect files the actor's effects play.
    TEffectDataList& EffectCache;
    /// Image 11 is the seller's sign.
    TEtcBrvClass& ViewImages;
    /// The camera the own actor moves and the surface every actor draws into.
    TBackScreen& BackScreen;
    /// Centred on the own actor's cell.
    TMap& Map;
    TActorWorld& World;
};

/// What the actor did last, which decides whether the own character may start a new step.
enum class TMotionKind : int32_t { None = -1, Walk = 13, Stand = 15, Motion = 22 };

/// An actor object is reused: Clear frees it for the next arrival and Initialize takes it into use.
/// Positions are cells; PixelX/PixelY is the world-pixel reference point, 12 pixels above the middle of the
/// cell's top edge. Layered actors compose each frame number once into a cache of 12 pictures, kept until
/// the appearance changes; monsters draw their one sprite library directly.
class TCharClass {
public:
    static constexpr int32_t kFrameSlots = 12;
    /// Size of a composed picture before it is cropped; layers are placed around its middle (80, 80).
    static constexpr int32_t kFrameSize = 160;
    /// The value of PendingX and PendingY when no position is pending.
    static constexpr int32_t kNoPendingPosition = -30;
    /// Frame numbers pick sprite group frame div 500 and image frame mod 500 in that group's libraries.
    static constexpr int32_t kGroupFrames = 500;

    explicit TCharClass(const TActorServices& services);
    ~TCharClass();
    TCharClass(const TCharClass&) = delete;
    TCharClass& operator=(const TCharClass&) = delete;

    /// The effects running on this actor; the scene updates and draws them with EffectActor.
    TEffectList& Effects() { return FEffects; }
    const TEffectList& Effects() const { return FEffects; }
    /// What the effects read of the actor this frame.
    TEffectActor EffectActor() const;

    // Lifecycle.
    /// Takes the actor into use at cell (x, y). State 6 means sitting with a sign: the name's last comma
    /// part (of at most three) becomes the sign and the actor sits.
    void Initialize(
        std::string_view name, int32_t id, const TFeature& feature, int32_t x, int32_t y, int32_t dir);
    /// Frees effects and composed pictures and resets everything; the actor becomes inactive.
    void Clear();
    /// A new appearance: drops the composed pictures and plays sitting down, standing up or dying when the
    /// state changes so; a pending effect of the record starts at once.
    void ChangeFeature(const TFeature& feature);

    // Motions. Each plays its action in the actor's direction; a missing record leaves the actor without
    // animation until the next update starts the idle one.
    /// Moves to cell (x, y) at once; the walk's frame offsets carry the picture over from the old cell.
    void Walk(int32_t dir, int32_t x, int32_t y);
    void Stand(int32_t dir, int32_t x, int32_t y);
    void Turn(int32_t dir);
    /// Action 51 also sets the motion lock.
    void PlayMotion(int32_t action);
    /// The animation of `action` (stance-mapped) in `dir`, or null. Action 10 clears the motion lock.
    const TAnimationRecord* FindAction(int32_t action, int32_t dir);
    /// Ends the running animation and plays standing, or every 2 s at most the idle flourish.
    void StartIdle(int32_t tick);
    /// Advances speech, health bar, pending position and animation by the game clock; the own actor moves
    /// the camera and the map's centre. True when a new frame started.
    bool Update(int32_t tick);
    /// May the own character start a new step: no animation, or standing or in the frame before the last,
    /// while neither sitting nor dead.
    bool CanAct() const;

    void SetMotionLock(bool locked) { FMotionLock = locked; }
    bool IsMotionLocked() const { return FMotionLock; }

    // Messages.
    /// Shows a health bar of `percent` for 2 s.
    void ShowHealthBar(int32_t percent);
    /// Starts an effect at the actor's reference point and direction and clears the pending effect.
    void AddEffect(int32_t effectNumber, uint8_t kind, int32_t delay);
    /// An effect (number + 1, 0 = none) to start when the actor is next drawn, as flying magic leaves it.
    void SetPendingEffect(uint16_t pendingEffect, uint8_t kind);
    /// Starts the pending effect, if one is set; the scene calls this before drawing the actor.
    void StartPendingEffect();
    /// A speech bubble of the text for 3 s, in white.
    void Say(std::string_view text);
    void SetNameFromMessage(const TSmChangeName& message);
    void SetTitle(std::string_view text) { FSignText = text; }
    /// The library ("_%d%d%d.brv", empty for none) whose pictures overlay attack motions.
    void SetSpecialImage(std::string_view fileName) { FOverlayFile = fileName; }
    /// The own character's self state (1 blocks held-mouse walking and attack clicks).
    void SetSelfState(uint8_t state) { FFeature.SelfState = state; }

    // Pictures (CharClsFrame.cpp).
    /// Makes the picture of frame number `frame` current: composed from the layer libraries unless a cached
    /// one shows it. Monsters only look up their sprite and its overlay.
    void BuildFrame(int32_t frame, int32_t tick);
    /// The composed picture BuildFrame made current (the monster's sprite for monsters); null before one
    /// was made. Owned by the actor (monsters: by the sprite cache).
    const TA2Image* CurrentFrameImage();
    /// Draws the actor's picture by its DrawMode, its overlay and sign, and its health bar.
    void Draw(int32_t tick);
    /// Whether world pixel (x, y) lies on a non-transparent pixel of the actor's current picture.
    bool HitTest(int32_t x, int32_t y);
    /// The group-0 library of layer 0..9 (the character window shows it); null for another layer.
    TA2ImageLib* GetLayerImageLib(int32_t layer, int32_t tick);

    // State.
    bool Active() const { return FActive; }
    int32_t Id() const { return FId; }
    const std::string& Name() const { return FName; }
    int32_t Direction() const { return FDirection; }
    const TFeature& Feature() const { return FFeature; }
    int32_t CellX() const { return FCellX; }
    int32_t CellY() const { return FCellY; }
    int32_t PendingX() const { return FPendingX; }
    int32_t PendingY() const { return FPendingY; }
    bool HasPendingPosition() const { return FHasPendingPosition; }
    int32_t PixelX() const { return FPixelX; }
    int32_t PixelY() const { return FPixelY; }
    /// The running animation, or null.
    const TAnimationRecord* Animation() const { return FAnimation; }
    int32_t FrameIndex() const { return FFrameIndex; }
    int32_t FrameNumber() const { return FFrameNumber; }
    int32_t FrameStart() const { return FFrameStart; }
    int32_t LastFlourish() const { return FLastFlourish; }
    TMotionKind MotionKind() const { return FMotionKind; }
    /// 0 when no health bar shows.
    int32_t HealthBarTick() const { return FHealthBarTick; }
    int32_t HealthBarPercent() const { return FHealthBarPercent; }
    /// The frame number last composed, -1 when the next draw composes again.
    int32_t BuiltFrame() const { return FBuiltFrame; }
    int32_t CurrentSlot() const { return FCurrentSlot; }
    /// The frame number cache slot `slot` shows, -1 when free.
    int32_t SlotFrame(int32_t slot) const;
    /// The monster's sprite of the frame last built; looked up in the sprite cache, null when missing.
    const TA2Image* MonsterImage();
    const std::string& OverlayFile() const { return FOverlayFile; }
    /// The overlay of the frame last built, owned by the sprite cache; null when none.
    const TA2Image* OverlayImage() const { return FOverlayImage; }
    const TStringList& SpeechLines() const { return FSpeechLines; }
    int32_t SpeechTick() const { return FSpeechTick; }
    uint16_t SpeechColor() const { return FSpeechColor; }
    const std::string& SignText() const { return FSignText; }
    bool ShowSign() const { return FShowSign; }

private:
    struct TFrameSlot {
        std::unique_ptr<TA2Image> Image;
        int32_t Frame = -1;
    };

    /// Holds the position as pending while positions are held, else moves there at once.
    void SetPosition(int32_t x, int32_t y);
    void ApplyPendingPosition();
    /// Plays `action` in the actor's direction; the picture is composed again at the next draw.
    void Play(int32_t action);
    void StartAnimation(int32_t frameIndex, int32_t tick);
    /// Moves the running animation on when its frame time has passed; true when a frame started.
    bool AdvanceFrame(int32_t tick);
    void UpdateReferencePoint();
    void ReportOwnPosition();
    /// Splits a name with a sign into name and sign text.
    void TakeSign();
    void ReleaseFrames();

    // CharClsFrame.cpp.
    /// Draws body and layers of frame (group, image) into a new picture, cropped to what was drawn.
    std::unique_ptr<TA2Image> ComposeFrame(int32_t group, int32_t image, int32_t tick);
    void DrawLayer(TA2Image& picture, int32_t layer, int32_t group, int32_t image, int32_t top, int32_t tick);
    /// Image `image` of sprite library `name`, or null.
    const TA2Image* SpriteImage(const std::string& name, int32_t image, int32_t tick);
    std::string LayerLibraryName(int32_t layer, int32_t group) const;
    std::string MonsterLibraryName(bool overlay) const;
    /// The cache slot a newly composed frame goes into.
    int32_t TargetSlot();
    void DrawMonster();
    void DrawLayered();

    TActorServices FServices;
    TEffectList FEffects;

    bool FActive = false;
    int32_t FId = 0;
    std::string FName;
    int32_t FDirection = 0;
    TFeature FFeature;
    int32_t FCellX = 0;
    int32_t FCellY = 0;
    int32_t FPendingX = kNoPendingPosition;
    int32_t FPendingY = kNoPendingPosition;
    bool FHasPendingPosition = false;
    int32_t FPixelX = 0;
    int32_t FPixelY = 0;

    const TAnimationList* FAnimations = nullptr;
    const TAnimationRecord* FAnimation = nullptr;
    int32_t FFrameIndex = 0;
    int32_t FFrameNumber = 0;
    int32_t FFrameStart = 0;
    int32_t FLastFlourish = 0;
    TMotionKind FMotionKind = TMotionKind::None;
    bool FMotionLock = false;

    int32_t FHealthBarTick = 0;
    int32_t FHealthBarPercent = 0;

    std::array<TFrameSlot, kFrameSlots> FFrameCache;
    int32_t FCurrentSlot = 0;
    int32_t FBuiltFrame = -1;
    /// The frame whose sprite a monster shows; kept as a number because the sprite cache may evict the
    /// library between draws.
    std::optional<int32_t> FMonsterFrame;
    std::string FOverlayFile;
    const TA2Image* FOverlayImage = nullptr;

    TStringList FSpeechLines;
    int32_t FSpeechTick = 0;
    uint16_t FSpeechColor = 0;
    std::string FSignText;
    bool FShowSign = false;
};

} // namespace kesto
