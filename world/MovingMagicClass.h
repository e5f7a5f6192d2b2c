// TMovingMagicClass: a flying magic that leaves an actor, steers toward an actor or a cell, and can put an
// effect on its target when it arrives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

class TA2ImageLib;
class TBackScreen;
class TRandom;

/// The values a flying magic starts with; cells are map cells, the angle whole degrees from north.
struct TMovingMagicLaunch {
    uint32_t SourceId = 0;
    uint32_t TargetId = 0;
    uint8_t Kind = 0; ///< 0 single, 1 spray
    int32_t Tick = 0;
    uint8_t Image = 0; ///< the flight library is "y" + Image + ".brv"
    int32_t TargetX = 0;
    int32_t TargetY = 0;
    int32_t SourceX = 0;
    int32_t SourceY = 0;
    int32_t Speed = 0;
    int32_t Angle = 0;

    bool operator==(const TMovingMagicLaunch&) const = default;
};

/// What a flying magic needs of the actor list it flies in.
class IMovingMagicHost {
public:
    virtual ~IMovingMagicHost() = default;
    /// When id is not 0 and an active actor has it: x, y <- its reference point and true; otherwise x, y
    /// stay and false.
    virtual bool GetActorScreenPosition(uint32_t id, int32_t& x, int32_t& y) const = 0;
    /// Gives the actor the effect (number + 1) to start when it is next drawn.
    virtual void SetPendingEffect(uint32_t id, uint16_t effect, uint8_t kind) = 0;
    /// Appends and starts another flying magic (the shots of a spray).
    virtual void AddMovingMagic(const TMovingMagicLaunch& launch) = 0;
    /// The sprite library of that name, loaded on first use; null when there is none.
    virtual TA2ImageLib* GetImageLib(std::string_view name, int32_t tick) = 0;
    /// The generator of the sprays' scatter and the flicker of spray pictures.
    virtual TRandom& Random() = 0;
};

/// Phases: 0 launch, 1 flight, 2 impact, 3 done (then stopped by its list).
class TMovingMagicClass {
public:
    static constexpr int32_t kSprayShots = 7;
    static constexpr int32_t kFlightUpdates = 30;
    /// Phase pictures change every this many ticks.
    static constexpr int32_t kPhaseFrameTicks = 7;
    /// Degrees the heading turns per update.
    static constexpr int32_t kTurnStep = 20;
    /// Once locked on, a heading this far off the goal is a miss.
    static constexpr int32_t kMissAngle = 100;
    /// Closer than this (squared pixels) the magic has arrived.
    static constexpr int64_t kArrivalDistance2 = 400;

    /// The host must outlive the magic.
    explicit TMovingMagicClass(IMovingMagicHost& host);

    void Start(const TMovingMagicLaunch& launch);
    /// The effect (number + 1, 0 = none) put on the target on arrival.
    void SetHitEffect(uint16_t effect, uint8_t kind);
    void Update(int32_t tick);
    /// Draws the flight picture (phase 1 only) with a lighten blend.
    void Draw(TBackScreen& screen, int32_t tick);
    void Stop() { FActive = false; }

    bool Active() const { return FActive; }
    int32_t Phase() const { return FPhase; }
    int32_t Frame() const { return FFrame; }
    int32_t X() const { return FX; }
    int32_t Y() const { return FY; }
    int32_t Angle() const { return FAngle; }
    int32_t ImageDirection() const { return FImageDirection; }
    bool LockedOn() const { return FLockedOn; }
    int32_t Countdown() const { return FCountdown; }
    int32_t SprayCount() const { return FSprayCount; }
    /// The flight library's name.
    std::string LibraryName() const;

private:
    void SetPhase(int32_t phase, int32_t tick);
    /// The reference point of an actor, or the point of the cell when no actor has the id.
    void PointOf(uint32_t id, int32_t cellX, int32_t cellY, int32_t& x, int32_t& y) const;
    void Fly(int32_t tick);
    void Advance(int32_t tick);
    void Arrive(int32_t goalX, int32_t goalY, int32_t tick);
    void Steer(int32_t goalX, int32_t goalY, int32_t tick);
    void Spray(int32_t tick);
    int32_t PictureIndex(const TA2ImageLib& library) const;

    IMovingMagicHost& FHost;
    TMovingMagicLaunch FLaunch; ///< the start values; a spray's shots are made from them
    int32_t FAngle = 0;
    int32_t FImageDirection = 0;
    int32_t FPhase = 0;
    int32_t FPhaseStart = 0;
    int32_t FFrame = 0;
    int32_t FCountdown = kFlightUpdates;
    int32_t FX = 0;
    int32_t FY = 0;
    int32_t FLastMoveTick = 0;
    bool FLockedOn = false;
    uint16_t FHitEffect = 0;
    uint8_t FHitEffectKind = 0;
    int32_t FSprayCount = 0;
    bool FActive = false;
};

} // namespace kesto
