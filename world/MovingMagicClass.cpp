// Flying magic: launch at the source, steered flight with lock-on, arrival or miss, and spray shots.
#include "world/MovingMagicClass.h"

#include "gfx/A2ImageLib.h"
#include "world/BackScrn.h"
#include "world/Geometry.h"
#include "world/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kesto {

namespace {

    // Flies a magic from its source to its target through launch, flight and impact, advanced by
    // Update and drawn by Draw. Each flight update moves along the current heading, then either
    // arrives or turns toward the goal, which is looked up anew so that a moving actor is
    // followed. A spray also hands the host one single shot per update, during launch and flight,
    // until its count runs out. Start must come before the other calls, since it supplies the
    // launch values they work from.
    constexpr uint8_t kSingle = 0;
    constexpr uint8_t kSpray = 1;
    constexpr int32_t kLaunchFrames = 6;
    constexpr int32_t kFlightFrames = 9;
    constexpr int32_t kImpactFrames = 9;
    /// A flight step covers at most this many ticks, so a stalled frame does not throw the magic away.
    constexpr int64_t kMaxStepTicks = 5;

    /// The point of a cell a magic aims at: its middle column, half a cell above its top.
    void CellPoint(int32_t cellX, int32_t cellY, int32_t& x, int32_t& y)
    {
        // Cell (10, 20) gives (336, 468).
        x = kCellWidth * cellX + kCellWidth / 2;
        y = kCellHeight * cellY - kCellHeight / 2;
    }

    /// The smaller angle between two headings, 0..180.
    int32_t AngleGap(int32_t a, int32_t b)
    {
        // Headings 350 and 10 differ by 340, which becomes a gap of 20.
        int32_t gap = std::abs(a - b) % 360;
        return gap > 180 ? 360 - gap : gap;
    }

} // namespace

TMovingMagicClass::TMovingMagicClass(IMovingMagicHost& host)
    : FHost(host)
{
}

std::string TMovingMagicClass::LibraryName() const { return "y" + std::to_string(FLaunch.Image) + ".brv"; }

void TMovingMagicClass::Start(const TMovingMagicLaunch& launch)
{
    // Stored before SetPhase(0), which reads the source from it to place the magic.
    FLaunch = launch;
    FAngle = launch.Angle;
    FSprayCount = launch.Kind == kSpray ? kSprayShots : 0;
    FCountdown = kFlightUpdates;
    // Set only here, so the picture keeps the launch direction while FAngle turns in flight.
    FImageDirection = AngleToDirection(launch.Angle);
    FLockedOn = false;
    // Start wipes the hit effect, so SetHitEffect has to be called after it.
    FHitEffect = 0;
    FHitEffectKind = 0;
    SetPhase(0, launch.Tick);
    FActive = true;
}

void TMovingMagicClass::SetHitEffect(uint16_t effect, uint8_t kind)
{
    FHitEffect = effect;
    FHitEffectKind = kind;
}

void TMovingMagicClass::PointOf(uint32_t id, int32_t cellX, int32_t cellY, int32_t& x, int32_t& y) const
{
    // The cell point is written first as the fallback; the host overwrites it only when it finds
    // the actor.
    CellPoint(cellX, cellY, x, y);
    FHost.GetActorScreenPosition(id, x, y);
}

void TMovingMagicClass::SetPhase(int32_t phase, int32_t tick)
{
    FPhase = phase;
    FPhaseStart = tick;
    FFrame = 0;
    // Only the launch phase sets a position here; flight carries on from wherever the launch left
    // the magic.
    if (phase == 0)
        PointOf(FLaunch.SourceId, FLaunch.SourceX, FLaunch.SourceY, FX, FY);
}

void TMovingMagicClass::Update(int32_t tick)
{
    int32_t c = static_cast<int32_t>((static_cast<int64_t>(tick) - FPhaseStart) / kPhaseFrameTicks);
    switch (FPhase) {
    case 0:
        FFrame = c;
        PointOf(FLaunch.SourceId, FLaunch.SourceX, FLaunch.SourceY, FX, FY);
        // Launch ends once c reaches 7, that is 49 ticks after the phase began.
        if (c > kLaunchFrames) {
            SetPhase(1, tick);
            // Without this the first flight step would measure its time from an older move.
            FLastMoveTick = tick;
        }
        Spray(tick);
        break;
    case 1:
        Fly(tick);
        Spray(tick);
        break;
    case 2:
        FFrame = c;
        PointOf(FLaunch.TargetId, FLaunch.TargetX, FLaunch.TargetY, FX, FY);
        if (c > kImpactFrames)
            SetPhase(3, tick);
        break;
    default:
        break;
    }
}

void TMovingMagicClass::Fly(int32_t tick)
{
    int32_t goalX = 0;
    int32_t goalY = 0;
    PointOf(FLaunch.TargetId, FLaunch.TargetX, FLaunch.TargetY, goalX, goalY);
    // Flight pictures advance once per update rather than by ticks, running 0..9 and starting
    // again.
    FFrame = FFrame >= kFlightFrames ? 0 : FFrame + 1;
    // The last update of the flight still moves the magic, so it can arrive and deliver its hit then.
    if (--FCountdown <= 0)
        SetPhase(2, tick); // timed out
    Advance(tick);
    int64_t dx = static_cast<int64_t>(goalX) - FX;
    int64_t dy = static_cast<int64_t>(goalY) - FY;
    if (dx * dx + dy * dy < kArrivalDistance2)
        Arrive(goalX, goalY, tick);
    else
        Steer(goalX, goalY, tick);
}

void TMovingMagicClass::Advance(int32_t tick)
{
    // Heading 0 is north, but cosine and sine count from east, so 90 is taken off: 0 becomes -90,
    // which moves y up the screen.
    double theta = (FAngle - 90) * std::numbers::pi / 180;
    double k = static_cast<double>(std::min(static_cast<int64_t>(tick) - FLastMoveTick, kMaxStepTicks));
    // Speed 12 over 3 ticks covers 12 * 3 / 3 = 12 pixels; after a stall of 40 ticks the cap of 5
    // limits it to 20.
    FX += static_cast<int32_t>(std::lround(std::cos(theta) * FLaunch.Speed * k / 3));
    FY += static_cast<int32_t>(std::lround(std::sin(theta) * FLaunch.Speed * k / 3));
    FLastMoveTick = tick;
}

void TMovingMagicClass::Arrive(int32_t goalX, int32_t goalY, int32_t tick)
{
    FX = goalX;
    FY = goalY;
    SetPhase(2, tick);
    int32_t x = 0;
    int32_t y = 0;
    // The position is thrown away; the call only checks that the target actor is still there to
    // receive the effect.
    if (FHitEffect != 0 && FHost.GetActorScreenPosition(FLaunch.TargetId, x, y))
        FHost.SetPendingEffect(FLaunch.TargetId, FHitEffect, FHitEffectKind);
}

void TMovingMagicClass::Steer(int32_t goalX, int32_t goalY, int32_t tick)
{
    int32_t goal = AngleBetween(FX, FY, goalX, goalY);
    FAngle = TurnAngleToward(FAngle, goal, kTurnStep);
    // The gap is measured after the turn: a goal 130 degrees off leaves 110 and counts as a miss,
    // while one 115 off leaves 95 and the flight goes on.
    if (FLockedOn && AngleGap(FAngle, goal) > kMissAngle) {
        SetPhase(2, tick); // the target got away
        return;
    }
    if (FAngle == goal)
        FLockedOn = true;
}

void TMovingMagicClass::Spray(int32_t tick)
{
    if (FLaunch.Kind != kSpray || FSprayCount <= 0)
        return;
    TRandom& random = FHost.Random();
    TMovingMagicLaunch shot = FLaunch;
    // A shot is a single magic, so it does not spray in turn.
    shot.Kind = kSingle;
    shot.Tick = tick;
    shot.SourceX += random.Next(5);
    shot.SourceY += random.Next(5);
    shot.TargetX += random.Next(5);
    shot.TargetY += random.Next(5);
    shot.Speed = 10 + random.Next(15);
    shot.Angle = random.Next(360);
    // Counted before the host adds the shot, so this object is finished with its own state by the
    // time the host's list changes.
    --FSprayCount;
    FHost.AddMovingMagic(shot);
}

int32_t TMovingMagicClass::PictureIndex(const TA2ImageLib& library) const
{
    if (FLaunch.Kind == kSpray)
        return FHost.Random().Next(library.Count() - 1);
    if (FLaunch.Kind != kSingle)
        return 0;
    // Libraries of 32, 40 or 80 pictures hold 4, 5 or 10 frames for each of the eight directions.
    switch (library.Count()) {
    case 32:
        return FImageDirection * 4 + FFrame;
    case 40:
        return FImageDirection * 5 + FFrame;
    // Frames 0..9 fill each block of ten: direction 2, frame 3 is picture 23.
    case 80:
        return FImageDirection * 10 + FFrame;
    default:
        return FFrame;
    }
}

void TMovingMagicClass::Draw(TBackScreen& screen, int32_t tick)
{
    if (FPhase != 1)
        return;
    TA2ImageLib* library = FHost.GetImageLib(LibraryName(), tick);
    if (library == nullptr)
        return;
    int32_t index = PictureIndex(*library);
    // Spray pictures and strengths come from the generator that also scatters the shots, so each
    // spray drawn moves that sequence on.
    int32_t strength = FLaunch.Kind == kSpray ? 7 + FHost.Random().Next(3) : 10;
    screen.DrawLighten(library->Items(index), FX, FY, strength);
}

} // namespace kesto
