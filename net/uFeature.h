// TFeature: the 51-byte appearance record of an actor, carried by SM_SHOW and SM_CHANGEFEATURE.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kesto {

/// One picture layer of an actor: picture number (0 = none) and colour index (0 = untinted).
struct TFeatureLayer {
    uint8_t Image = 0;
    uint8_t Color = 0;

    bool operator==(const TFeatureLayer&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("image", 0, r.Image);
        v.Int("color", 1, r.Color);
    }
};

/// The appearance record, kept whole by the actor; the bytes actors do not use are kept too, since
/// SM_CHANGEFEATURE reuses some of them for ground items.
struct TFeature {
    static constexpr size_t kSize = 51;
    static constexpr uint8_t kStateSitting = 2;
    static constexpr uint8_t kStateDead = 3;
    /// Sitting with a title; the actor list turns it into kStateSitting on arrival.
    static constexpr uint8_t kStateTitled = 6;

    uint8_t Kind = 0;
    uint8_t AnimationSet = 0;
    uint8_t State = 0;
    uint8_t Sex = 0;
    uint8_t AttackMotion = 0;
    std::array<TFeatureLayer, 10> Layers {};
    std::array<uint8_t, 12> Bytes25 {};
    uint16_t MonsterSprite = 0;
    uint8_t Byte39 = 0;
    uint16_t NameColor = 0;
    std::array<uint8_t, 2> Bytes42 {};
    uint8_t DrawMode = 0;
    uint8_t SelfState = 0;
    uint16_t PendingEffect = 0;
    uint8_t PendingEffectKind = 0;
    uint16_t Lift = 0;

    bool operator==(const TFeature&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("kind", 0, r.Kind);
        v.Int("animation", 1, r.AnimationSet);
        v.Int("state", 2, r.State);
        v.Int("sex", 3, r.Sex);
        v.Int("attack", 4, r.AttackMotion);
        v.Records("layers", 5, 2, r.Layers);
        v.Ints("bytes25", 25, r.Bytes25);
        v.Int("sprite", 37, r.MonsterSprite);
        v.Int("byte39", 39, r.Byte39);
        v.Int("namecolor", 40, r.NameColor);
        v.Ints("bytes42", 42, r.Bytes42);
        v.Int("drawmode", 44, r.DrawMode);
        v.Int("selfstate", 45, r.SelfState);
        v.Int("effect", 46, r.PendingEffect);
        v.Int("effectkind", 48, r.PendingEffectKind);
        v.Int("lift", 49, r.Lift);
    }
};

} // namespace kesto
