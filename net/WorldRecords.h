// Records of the server messages about the map and what is on it: actors, ground items, dynamic
// objects, magic and effects.
#pragma once

#include "net/SharedRecords.h"
#include "net/uFeature.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesto {

/// SM_NEWMAP: the map, tile and object files, the own name, id and start cell.
struct TSmNewMap {
    uint8_t Code = SM_NEWMAP;
    std::string MapFile {};
    std::string OwnName {};
    uint32_t OwnId = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
    std::string ObjectFile {};
    std::string TileFile {};
    std::string RoofFile {};

    bool operator==(const TSmNewMap&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("map", 1, 19, r.MapFile);
        v.Text("name", 20, 19, r.OwnName);
        v.Int("id", 39, r.OwnId);
        v.Int("x", 43, r.X);
        v.Int("y", 45, r.Y);
        v.Text("objects", 47, 19, r.ObjectFile);
        v.Text("tiles", 66, 19, r.TileFile);
        v.Text("roofs", 85, 19, r.RoofFile);
    }
};

/// SM_SHOW: an actor arrives. With feature state 6 the name carries the title after commas; the actor
/// list splits it.
struct TSmShow {
    uint8_t Code = SM_SHOW;
    uint32_t Id = 0;
    uint16_t Direction = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
    TFeature Feature {};
    std::string Name {};

    bool operator==(const TSmShow&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Int("direction", 5, r.Direction);
        v.Int("x", 7, r.X);
        v.Int("y", 9, r.Y);
        v.Record("feature", 11, r.Feature);
        v.WordString("name", 62, r.Name);
    }
};

/// SM_HIDE, SM_HIDEITEM, SM_HIDEDYNAMICOBJECT: the actor, ground item or dynamic object leaves.
struct TSmHide {
    uint8_t Code = SM_HIDE;
    uint32_t Id = 0;

    bool operator==(const TSmHide&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("id", 1, r.Id); }
};

/// SM_SAYUSER (a chat line and a bubble) and SM_SAYBUBBLE (a bubble only).
struct TSmSayUser {
    uint8_t Code = SM_SAYUSER;
    uint32_t Id = 0;
    std::string Text {};

    bool operator==(const TSmSayUser&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.WordString("text", 6, r.Text);
    }
};

/// SM_MOVE, SM_TURN, SM_SETPOSITION, SM_SETPOSITION2.
struct TSmMove {
    uint8_t Code = SM_MOVE;
    uint32_t Id = 0;
    uint16_t Direction = 0;
    uint16_t X = 0;
    uint16_t Y = 0;

    bool operator==(const TSmMove&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Int("direction", 5, r.Direction);
        v.Int("x", 7, r.X);
        v.Int("y", 9, r.Y);
    }
};

/// SM_CHANGEFEATURE: a new feature record for an actor; for a ground item or a dynamic object some of
/// its bytes mean other things (the accessors).
struct TSmChangeFeature {
    uint8_t Code = SM_CHANGEFEATURE;
    uint32_t Id = 0;
    TFeature Feature {};
    std::string Title {};

    /// A ground item's new picture (message offset 42) and colour index (offset 44).
    uint16_t ItemImage() const { return Feature.MonsterSprite; }
    uint8_t ItemColor() const { return Feature.Byte39; }
    /// A dynamic object's effect number (offset 51; 0 = none) and its kind (offset 53).
    uint16_t ObjectEffect() const { return Feature.PendingEffect; }
    uint8_t ObjectEffectKind() const { return Feature.PendingEffectKind; }

    bool operator==(const TSmChangeFeature&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Record("feature", 5, r.Feature);
        v.WordString("title", 56, r.Title);
    }
};

/// SM_ACTION: a motion, with the digits of the extra image library ("_" + digits + ".brv").
struct TSmAction {
    uint8_t Code = SM_ACTION;
    uint32_t Id = 0;
    uint16_t Motion = 0;
    std::array<uint8_t, 3> Digits {};

    bool operator==(const TSmAction&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Int("motion", 5, r.Motion);
        v.Ints("digits", 7, r.Digits);
    }
};

/// SM_STRUCTED: a health bar over an actor (kind 1) or a dynamic object (kind 5).
struct TSmStructed {
    uint8_t Code = SM_STRUCTED;
    uint32_t Id = 0;
    uint8_t Kind = 0;
    uint8_t Percent = 0;

    bool operator==(const TSmStructed&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Int("kind", 5, r.Kind);
        v.Int("percent", 6, r.Percent);
    }
};

/// SM_SHOWITEM: a ground item.
struct TSmShowItem {
    uint8_t Code = SM_SHOWITEM;
    uint32_t Id = 0;
    std::string Name {};
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t Image = 0;
    uint8_t Color = 0;
    uint8_t Kind = 0;

    bool operator==(const TSmShowItem&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Text("name", 5, 19, r.Name);
        v.Int("x", 24, r.X);
        v.Int("y", 26, r.Y);
        v.Int("image", 28, r.Image);
        v.Int("color", 30, r.Color);
        v.Int("kind", 31, r.Kind);
    }
};

/// SM_MOVINGMAGIC: a flying magic from an actor to an actor or a cell.
struct TSmMovingMagic {
    uint8_t Code = SM_MOVINGMAGIC;
    uint32_t SourceId = 0;
    uint32_t TargetId = 0;
    uint16_t TargetX = 0;
    uint16_t TargetY = 0;
    uint8_t Image = 0;
    uint8_t Speed = 0;
    uint8_t Kind = 0;
    /// Effect number + 1 for the source actor; 0 = none.
    int16_t SourceEffect = 0;
    uint8_t SourceEffectKind = 0;
    uint16_t HitEffect = 0;
    uint8_t HitEffectKind = 0;

    bool operator==(const TSmMovingMagic&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("source", 1, r.SourceId);
        v.Int("target", 5, r.TargetId);
        v.Int("x", 9, r.TargetX);
        v.Int("y", 11, r.TargetY);
        v.Int("image", 15, r.Image);
        v.Int("speed", 17, r.Speed);
        v.Int("kind", 20, r.Kind);
        v.Int("sourceeffect", 21, r.SourceEffect);
        v.Int("sourceeffectkind", 23, r.SourceEffectKind);
        v.Int("hiteffect", 24, r.HitEffect);
        v.Int("hiteffectkind", 26, r.HitEffectKind);
    }
};

/// SM_CHANGENAME: the displayed name of an actor, ground item or dynamic object.
struct TSmChangeName {
    uint8_t Code = SM_CHANGENAME;
    uint32_t Id = 0;
    std::string Name {};

    bool operator==(const TSmChangeName&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Text("name", 5, 19, r.Name);
    }
};

/// SM_SHOWDYNAMICOBJECT: a door, fire or fountain with the cells it covers (offset pairs, read until
/// a (0, 0) pair).
struct TSmShowDynamicObject {
    uint8_t Code = SM_SHOWDYNAMICOBJECT;
    uint32_t Id = 0;
    std::string Name {};
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t Image = 0;
    uint8_t Kind = 0;
    uint16_t FirstFrame = 0;
    uint16_t LastFrame = 0;
    std::array<uint8_t, 10> OffsetX {};
    std::array<uint8_t, 10> OffsetY {};

    bool operator==(const TSmShowDynamicObject&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Text("name", 5, 19, r.Name);
        v.Int("x", 24, r.X);
        v.Int("y", 26, r.Y);
        v.Int("image", 28, r.Image);
        v.Int("kind", 30, r.Kind);
        v.Int("first", 31, r.FirstFrame);
        v.Int("last", 33, r.LastFrame);
        v.Ints("offsetx", 35, r.OffsetX);
        v.Ints("offsety", 55, r.OffsetY);
    }
};

/// SM_CHANGESTATE: a dynamic object's new kind and frame range.
struct TSmChangeState {
    uint8_t Code = SM_CHANGESTATE;
    uint32_t Id = 0;
    uint8_t Kind = 0;
    uint16_t FirstFrame = 0;
    uint16_t LastFrame = 0;

    bool operator==(const TSmChangeState&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Int("kind", 5, r.Kind);
        v.Int("first", 6, r.FirstFrame);
        v.Int("last", 8, r.LastFrame);
    }
};

/// SM_EFFECT: an effect on an actor.
struct TSmEffect {
    uint8_t Code = SM_EFFECT;
    uint32_t Id = 0;
    /// Effect number + 1.
    uint16_t Effect = 0;
    uint8_t Kind = 0;
    /// Ticks before the effect starts.
    int32_t Delay = 0;

    bool operator==(const TSmEffect&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Int("effect", 5, r.Effect);
        v.Int("kind", 7, r.Kind);
        v.Int("delay", 8, r.Delay);
    }
};

/// SM_SELFSTATE: the own actor's SelfState.
struct TSmSelfState {
    uint8_t Code = SM_SELFSTATE;
    uint32_t Id = 0;
    uint8_t State = 0;

    bool operator==(const TSmSelfState&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Int("state", 5, r.State);
    }
};

/// SM_ATTACKLOCK: attacking by clicking is allowed while Locked is 0.
struct TSmAttackLock {
    uint8_t Code = SM_ATTACKLOCK;
    uint16_t Locked = 0;

    bool operator==(const TSmAttackLock&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("locked", 1, r.Locked); }
};

/// SM_MAPLABELS: ten label texts for fixed cells of one map.
struct TSmMapLabels {
    uint8_t Code = SM_MAPLABELS;
    std::array<std::string, 10> Labels {};

    bool operator==(const TSmMapLabels&) const = default;
    static void Fields(auto& r, auto& v) { v.Texts("labels", 1, 19, r.Labels); }
};

} // namespace kesto
