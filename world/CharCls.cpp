// TCharClass: taking an actor into use, appearance changes, motions, the idle animation and the update
// by the game clock. Pictures are in CharClsFrame.cpp.
#include "world/CharCls.h"

#include "gfx/A2Color.h"
#include "gfx/A2Img.h"
#include "net/WorldRecords.h"
#include "platform/Clock.h"
#include "platform/StrUtils.h"
#include "world/BackScrn.h"
#include "world/Geometry.h"
#include "world/clmap.h"

#include <algorithm>

namespace kesto {

namespace {

    constexpr int32_t kSpeechTicks = 300;
    constexpr int32_t kHealthBarTicks = 200;
    constexpr int32_t kFlourishInterval = 200;

    /// Whether `duration` ticks have passed since `since`, computed without overflow.
    bool Elapsed(int32_t since, int32_t duration, int32_t tick)
    {
        // The comparison is strict: with since 100 and duration 300 the result is false at tick
        // 400 and true at 401.
        return int64_t { since } + duration < tick;
    }

    /// Motions that stay on their last frame until another action replaces them.
    bool HoldsLastFrame(int32_t action)
    {
        return action == 55 || action == 57 || action == 59 || action == 61;
    }

    /// The stance an action is played in: 10, 20 and 40 stand for their run of stances 0..5.
    int32_t StanceAction(int32_t action, const TFeature& feature)
    {
        if (action != kActionStand && action != kActionWalk && action != kActionFlourish)
            return action;
        // Larger states have no stance of their own and keep the plain action.
        if (feature.State > 5)
            return action;
        // Kind 1 has a separate animation for each state, so base 20 in state 3 looks for action
        // 23. Other kinds differ only when dead.
        if (feature.Kind == 1)
            return action + feature.State;
        return feature.State == TFeature::kStateDead ? action + TFeature::kStateDead : action;
    }

} // namespace

TCharClass::TCharClass(const TActorServices& services)
    : FServices(services)
    , FEffects(services.EffectCache, services.Clock)
{
}

TCharClass::~TCharClass() = default;

// ---- Lifecycle ------------------------------------------------------------------------------------

void TCharClass::Initialize(
    std::string_view name, int32_t id, const TFeature& feature, int32_t x, int32_t y, int32_t dir)
{
    FName = name;
    FId = id;
    FDirection = dir;
    FFeature = feature;
    // A reused actor must not show pictures composed for its previous look.
    ReleaseFrames();
    FFrameIndex = 1;
    // Without an animation, the next Update begins the idle cycle.
    FAnimation = nullptr;
    FMotionKind = TMotionKind::None;
    FAnimations = &FServices.Animater.GetAnimation(feature.AnimationSet);
    FActive = true;
    // Zero makes the flourish due at once when the clock is past 200, so a new actor normally
    // starts with it.
    FLastFlourish = 0;
    FHealthBarTick = 0;
    FHealthBarPercent = 0;
    FEffects.Clear();
    SetPosition(x, y);
    FOverlayFile.clear();
    FSignText.clear();
    // The titled state exists only in the incoming feature. It is turned into the sign flag plus
    // the sitting state, so the rest of the class deals with sitting alone.
    FShowSign = FFeature.State == TFeature::kStateTitled;
    if (FShowSign) {
        TakeSign();
        FFeature.State = TFeature::kStateSitting;
    }
    FSpeechLines.Clear();
}

// The sign text is the last of up to three comma parts: "A,B,C" gives the name "A,B" and the sign
// "C", while "A,B" gives the name "A" and the sign "B". Parts after the third are dropped.
void TCharClass::TakeSign()
{
    std::string rest = FName;
    std::string first, second, third;
    SplitAtText(rest, ',', first);
    SplitAtText(rest, ',', second);
    SplitAtText(rest, ',', third);
    if (!third.empty()) {
        FName = first + "," + second;
        FSignText = third;
    } else {
        FName = first;
        FSignText = second;
    }
}

// Puts the actor back into its unused state. With FAnimations null, FindAction finds nothing until
// Initialize or ChangeFeature supplies a set again.
void TCharClass::Clear()
{
    FEffects.Clear();
    ReleaseFrames();
    FActive = false;
    FId = 0;
    FName.clear();
    FDirection = 0;
    FFeature = {};
    FCellX = FCellY = 0;
    FPendingX = FPendingY = kNoPendingPosition;
    FHasPendingPosition = false;
    FPixelX = FPixelY = 0;
    FAnimations = nullptr;
    FAnimation = nullptr;
    FFrameIndex = FFrameNumber = FFrameStart = FLastFlourish = 0;
    FMotionKind = TMotionKind::None;
    FMotionLock = false;
    FHealthBarTick = FHealthBarPercent = 0;
    FOverlayFile.clear();
    FSpeechLines.Clear();
    FSpeechTick = 0;
    FSignText.clear();
    FShowSign = false;
}

void TCharClass::ReleaseFrames()
{
    for (TFrameSlot& slot : FFrameCache)
        slot = {};
    FCurrentSlot = 0;
    // -1 matches no frame index and so marks the picture as not built.
    FBuiltFrame = -1;
    FMonsterFrame.reset();
    FOverlayImage = nullptr;
}

void TCharClass::ChangeFeature(const TFeature& feature)
{
    ReleaseFrames();
    // The set is looked up again only when it changes, or when a cleared actor has none.
    if (feature.AnimationSet != FFeature.AnimationSet || FAnimations == nullptr)
        FAnimations = &FServices.Animater.GetAnimation(feature.AnimationSet);
    TFeature next = feature;
    FShowSign = next.State == TFeature::kStateTitled;
    if (FShowSign)
        next.State = TFeature::kStateSitting;
    // Motion keeps CanAct from treating the transition as an interruptible stance.
    auto transition = [this](int32_t action) {
        Play(action);
        FMotionKind = TMotionKind::Motion;
    };
    // The transitions compare the old state with the new one, so FFeature is replaced only after
    // them. An actor going from sitting to dead runs both the stand-up and the die call, and the
    // later one wins.
    uint8_t old = FFeature.State;
    if (old != TFeature::kStateSitting && next.State == TFeature::kStateSitting)
        transition(kActionSitDown);
    if (old == TFeature::kStateSitting && next.State != TFeature::kStateSitting)
        transition(kActionStandUp);
    if (old != TFeature::kStateDead && next.State == TFeature::kStateDead)
        transition(kActionDie);
    FFeature = next;
    // This reads the effect carried by the new feature, so it has to follow the assignment.
    StartPendingEffect();
}

// ---- Positions and motions ------------------------------------------------------------------------

void TCharClass::SetPosition(int32_t x, int32_t y)
{
    FPendingX = x;
    FPendingY = y;
    // While positions are held, the cell stays unchanged until the next Update. A second position
    // arriving before that replaces the first.
    if (FServices.World.HoldPositions)
        FHasPendingPosition = true;
    else
        ApplyPendingPosition();
}

void TCharClass::ApplyPendingPosition()
{
    FCellX = FPendingX;
    FCellY = FPendingY;
    FPendingX = FPendingY = kNoPendingPosition;
    FHasPendingPosition = false;
}

void TCharClass::Walk(int32_t dir, int32_t x, int32_t y)
{
    // The target cell is taken over at once; the visible glide comes from the per-frame offsets
    // added in UpdateReferencePoint. The direction must be set before Play, which searches by it.
    SetPosition(x, y);
    FDirection = dir;
    Play(kActionWalk);
    FMotionKind = TMotionKind::Walk;
}

void TCharClass::Stand(int32_t dir, int32_t x, int32_t y)
{
    SetPosition(x, y);
    Turn(dir);
}

void TCharClass::Turn(int32_t dir)
{
    FDirection = dir;
    // Asking for the stand action also releases the motion lock, in FindAction.
    Play(kActionStand);
    FMotionKind = TMotionKind::Stand;
}

void TCharClass::PlayMotion(int32_t action)
{
    if (action == kActionLocked)
        FMotionLock = true;
    Play(action);
    FMotionKind = TMotionKind::Motion;
}

// Starts the action at its first frame in the current direction. When the set has no such record,
// FAnimation becomes null and the next Update falls back to the idle cycle.
void TCharClass::Play(int32_t action)
{
    FBuiltFrame = -1;
    FAnimation = FindAction(action, FDirection);
    if (FAnimation != nullptr)
        StartAnimation(0, FServices.Clock.GameTick());
}

// FAnimation must be set and frameIndex must lie inside its Frames. The start tick is what
// AdvanceFrame measures the frame time from.
void TCharClass::StartAnimation(int32_t frameIndex, int32_t tick)
{
    FFrameIndex = frameIndex;
    FFrameStart = tick;
    FFrameNumber = FAnimation->Frames[static_cast<size_t>(frameIndex)];
}

const TAnimationRecord* TCharClass::FindAction(int32_t action, int32_t dir)
{
    // The lock is released before the search, so it goes even when the actor has no animation set.
    if (action == kActionStand)
        FMotionLock = false;
    if (FAnimations == nullptr)
        return nullptr;
    int32_t wanted = StanceAction(action, FFeature);
    auto found = std::find_if(
        FAnimations->begin(), FAnimations->end(), [wanted, dir](const TAnimationRecord& record) {
            return record.Action == wanted && record.Direction == dir;
        });
    // The result points into the list behind FAnimations and is not owned by the actor.
    return found == FAnimations->end() ? nullptr : &*found;
}

void TCharClass::StartIdle(int32_t tick)
{
    FAnimation = nullptr;
    int32_t action = kActionStand;
    // The check happens only when an idle animation starts, so a flourish never interrupts a
    // motion. After one at tick 1000, the next is possible from tick 1201.
    if (Elapsed(FLastFlourish, kFlourishInterval, tick)) {
        action = kActionFlourish;
        FLastFlourish = tick;
    }
    Play(action);
    FMotionKind = TMotionKind::Stand;
}

bool TCharClass::CanAct() const
{
    if (FAnimation == nullptr)
        return true;
    // A stance may be broken off at any time, another motion only on its last frame but one: index
    // 4 of 6 frames.
    bool ready = FMotionKind == TMotionKind::Stand || FFrameIndex + 2 == FAnimation->FrameCount;
    return ready && FFeature.State != TFeature::kStateSitting && FFeature.State != TFeature::kStateDead;
}

// ---- Update ---------------------------------------------------------------------------------------

bool TCharClass::Update(int32_t tick)
{
    if (FSpeechLines.Count() > 0 && Elapsed(FSpeechTick, kSpeechTicks, tick))
        FSpeechLines.Clear();
    // Zero is also the value Initialize and Clear set, so it stands for no running bar time.
    if (Elapsed(FHealthBarTick, kHealthBarTicks, tick))
        FHealthBarTick = 0;
    // A held position is applied before the animation and the reference point, so both already use
    // the new cell in this update.
    if (FHasPendingPosition)
        ApplyPendingPosition();
    bool advanced = false;
    if (FAnimation == nullptr)
        StartIdle(tick);
    else
        advanced = AdvanceFrame(tick);
    // This follows the frame step because the offsets depend on the current frame, and it precedes
    // the report because the camera takes the resulting point.
    UpdateReferencePoint();
    if (FId == FServices.World.MyId)
        ReportOwnPosition();
    // True means AdvanceFrame moved on; starting the idle animation from nothing returns false.
    return advanced;
}

bool TCharClass::AdvanceFrame(int32_t tick)
{
    // A frame lasts until more than FrameTime ticks have passed: with a time of 4 and a start at
    // 100, the change comes at 105. One call advances a single frame, so a long pause does not
    // skip any.
    if (int64_t { tick } - FFrameStart <= FAnimation->FrameTime)
        return false;
    int32_t next = FFrameIndex + 1;
    int32_t count = FAnimation->FrameCount;
    // A held motion of 6 frames goes from index 5 to 6 and is set back to 5, restarting the same
    // frame. With no frames at all, next becomes 0 and the idle branch is taken.
    if (HoldsLastFrame(FAnimation->Action) && next >= count)
        next = std::max(count - 1, 0);
    if (next < count) {
        StartAnimation(next, tick);
    } else {
        // The overlay belongs to the motion that has just ended and must not show over the idle
        // animation.
        FOverlayFile.clear();
        FOverlayImage = nullptr;
        StartIdle(tick);
    }
    return true;
}

void TCharClass::UpdateReferencePoint()
{
    FPixelX = kCellWidth * FCellX + kCellWidth / 2;
    FPixelY = kCellHeight * FCellY - kCellHeight / 2;
    if (FAnimation != nullptr) {
        // The offsets move the point within a motion while the cell stays fixed, which makes a
        // walk look smooth.
        FPixelX += FAnimation->FramePx[static_cast<size_t>(FFrameIndex)];
        FPixelY += FAnimation->FramePy[static_cast<size_t>(FFrameIndex)];
    }
}

void TCharClass::ReportOwnPosition()
{
    FServices.World.MyX = FCellX;
    FServices.World.MyY = FCellY;
    // The camera follows the pixel point and so glides with the walk, while the map centre changes
    // by whole cells. A running shake gets its new offset here.
    FServices.BackScreen.SetCamera(FPixelX, FPixelY);
    FServices.Map.SetCenter(FCellX, FCellY);
}

// ---- Messages -------------------------------------------------------------------------------------

void TCharClass::ShowHealthBar(int32_t percent)
{
    FHealthBarPercent = percent;
    FHealthBarTick = FServices.Clock.GameTick();
    // Forces the picture to be built again although the frame has not changed.
    FBuiltFrame = -1;
}

void TCharClass::AddEffect(int32_t effectNumber, uint8_t kind, int32_t delay)
{
    // The effect starts at the reference point computed by the last Update, even if the cell has
    // changed since.
    FEffects.Add(EffectActor().Direction, FPixelX, FPixelY, effectNumber, kind, delay);
    // Cleared so that StartPendingEffect does not start the same effect a second time.
    FFeature.PendingEffect = 0;
}

TEffectActor TCharClass::EffectActor() const
{
    // A direction from a message outside 0..7 reaches the effects as "none".
    bool valid = FDirection >= 0 && FDirection < kNoDirection;
    return { .Direction = valid ? static_cast<uint8_t>(FDirection) : kNoDirection,
        .PixelX = FPixelX,
        .PixelY = FPixelY,
        .RunningAction = FAnimation != nullptr ? FAnimation->Action : TEffectActor::kNoAction };
}

void TCharClass::SetPendingEffect(uint16_t pendingEffect, uint8_t kind)
{
    // This only stores the effect; StartPendingEffect starts it. A ChangeFeature in between
    // overwrites it with the new feature's values.
    FFeature.PendingEffect = pendingEffect;
    FFeature.PendingEffectKind = kind;
}

void TCharClass::StartPendingEffect()
{
    if (FFeature.PendingEffect != 0)
        AddEffect(FFeature.PendingEffect - 1, FFeature.PendingEffectKind, 0);
}

void TCharClass::Say(std::string_view text)
{
    // The text is wrapped once here and kept as lines. New speech replaces the old lines and
    // restarts the 300 ticks they stay visible.
    FSpeechTick = FServices.Clock.GameTick();
    FServices.BackScreen.WrapSpeech(FSpeechLines, std::string(text));
    FSpeechColor = A2RGB(31, 31, 31);
}

// The name is taken whole, commas included; a sign text is split off only in Initialize.
void TCharClass::SetNameFromMessage(const TSmChangeName& message) { FName = message.Name; }

} // namespace kesto
