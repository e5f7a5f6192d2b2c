// Records of the server messages that the logon window, the main window, the bottom bar and the
// character window read, and the reader that decodes any server message into its record.
//
// Sections: logon phase; map and actors; status, chat and screen; window codes the main window keeps;
// the decoded-message variant.
#pragma once

#include "net/uFeature.h"
#include "net/uMessages.h"
#include "net/uWindowMsg.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kesto {

// ---- Logon phase ----------------------------------------------------------------------------------

/// SM_SHOWWINDOW: window 1 is the logon window, 3 the character selection.
struct TSmShowWindow {
    uint8_t Code = SM_SHOWWINDOW;
    uint8_t Window = 0;
    uint8_t Show = 0;

    bool operator==(const TSmShowWindow&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("window", 1, r.Window);
        v.Int("show", 2, r.Show);
    }
};

/// SM_LOGONMESSAGE: the information line of window 1 or 3.
struct TSmLogonMessage {
    uint8_t Code = SM_LOGONMESSAGE;
    uint16_t Window = 0;
    std::string Text {};

    bool operator==(const TSmLogonMessage&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("window", 1, r.Window);
        v.WordString("text", 3, r.Text);
    }
};

/// SM_RECONNECT: the address and port to switch the connection to.
struct TSmReconnect {
    uint8_t Code = SM_RECONNECT;
    std::string Address {};
    uint32_t Port = 0;

    bool operator==(const TSmReconnect&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("address", 1, 19, r.Address);
        v.Int("port", 20, r.Port);
    }
};

/// SM_CHANGESERVER: the server switch with the character to select after it.
struct TSmChangeServer {
    uint8_t Code = SM_CHANGESERVER;
    std::string Marker {};
    std::string Second {};
    std::string CharName {};
    std::string Address {};
    uint32_t Port = 0;

    bool operator==(const TSmChangeServer&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("marker", 1, 19, r.Marker);
        v.Text("second", 20, 19, r.Second);
        v.Text("char", 39, 19, r.CharName);
        v.Text("address", 58, 19, r.Address);
        v.Int("port", 77, r.Port);
    }
};

/// SM_VERSIONERROR: refused = 1 closes the client.
struct TSmVersionError {
    uint8_t Code = SM_VERSIONERROR;
    uint16_t Refused = 0;

    bool operator==(const TSmVersionError&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("refused", 1, r.Refused); }
};

/// A message holding only a word string at offset At. Several codes share it (see the aliases); the
/// code tells them apart.
template <size_t At> struct TSmWordString {
    uint8_t Code = 0;
    std::string Text {};

    bool operator==(const TSmWordString&) const = default;
    static void Fields(auto& r, auto& v) { v.WordString("text", At, r.Text); }
};

/// SM_CHARLIST, SM_USEDMAGICNAMES, SM_USEDMAGIC, SM_NOTICE, SM_SCREENCAPTURE, SM_MINIMAP.
using TSmText1 = TSmWordString<1>;
/// SM_FORCECLOSE, SM_SOUNDBASE, SM_BATTLE2, SM_BATTLE3.
using TSmText3 = TSmWordString<3>;
/// SM_NPCTRADE1, SM_INPUT1, SM_INPUT3, SM_CONFIRM2 .. SM_CONFIRM8.
using TSmText20 = TSmWordString<20>;

/// A message without fields: SM_QUERYINFO, SM_HIDEEXCHANGE, SM_BATTLE4.
struct TSmNoFields {
    uint8_t Code = 0;

    bool operator==(const TSmNoFields&) const = default;
    static void Fields(auto&, auto&) { }
};

// ---- Map and actors -------------------------------------------------------------------------------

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

// ---- Status, chat and screen ----------------------------------------------------------------------

/// SM_SAY: a chat line in a colour on a back colour.
struct TSmSay {
    uint8_t Code = SM_SAY;
    uint16_t Color = 0;
    uint16_t BackColor = 0;
    std::string Text {};

    bool operator==(const TSmSay&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("color", 1, r.Color);
        v.Int("back", 3, r.BackColor);
        v.WordString("text", 5, r.Text);
    }
};

/// SM_ATTRIBBASE: the gauges of the bottom bar (ages and powers in hundredths) and the partner name of
/// the attribute window.
struct TSmAttribBase {
    uint8_t Code = SM_ATTRIBBASE;
    uint16_t Age = 0;
    int32_t Energy = 0;
    int32_t EnergyMax = 0;
    uint16_t InPower = 0;
    uint16_t InPowerMax = 0;
    uint16_t OutPower = 0;
    uint16_t OutPowerMax = 0;
    uint16_t Magic = 0;
    uint16_t MagicMax = 0;
    uint16_t Life = 0;
    uint16_t LifeMax = 0;
    std::string Partner {};

    bool operator==(const TSmAttribBase&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("age", 1, r.Age);
        v.Int("energy", 3, r.Energy);
        v.Int("energymax", 7, r.EnergyMax);
        v.Int("inpower", 11, r.InPower);
        v.Int("inpowermax", 13, r.InPowerMax);
        v.Int("outpower", 15, r.OutPower);
        v.Int("outpowermax", 17, r.OutPowerMax);
        v.Int("magic", 19, r.Magic);
        v.Int("magicmax", 21, r.MagicMax);
        v.Int("life", 23, r.Life);
        v.Int("lifemax", 25, r.LifeMax);
        v.Text("partner", 27, 19, r.Partner);
    }
};

/// SM_ATTRIBLIFE: the current life.
struct TSmAttribLife {
    uint8_t Code = SM_ATTRIBLIFE;
    uint16_t Life = 0;

    bool operator==(const TSmAttribLife&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("life", 1, r.Life); }
};

/// SM_WHISPER: a whisper line; the text field at 1 is not used by the client.
struct TSmWhisper {
    uint8_t Code = SM_WHISPER;
    std::string Unused {};
    std::string Text {};

    bool operator==(const TSmWhisper&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("unused", 1, 19, r.Unused);
        v.WordString("text", 20, r.Text);
    }
};

/// SM_HAVEITEM: one item slot (0..29) of the character window.
struct TSmHaveItem {
    uint8_t Code = SM_HAVEITEM;
    uint8_t Slot = 0;
    std::string Name {};
    int32_t Count = 0;
    uint8_t Color = 0;
    int16_t Image = 0;
    uint32_t TextColor = 0;
    uint8_t LockState = 0;

    bool operator==(const TSmHaveItem&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("slot", 1, r.Slot);
        v.Text("name", 2, 19, r.Name);
        v.Int("count", 21, r.Count);
        v.Int("color", 25, r.Color);
        v.Int("image", 26, r.Image);
        v.Int("textcolor", 28, r.TextColor);
        v.Int("lock", 32, r.LockState);
    }
};

/// SM_HAVEMAGIC .. SM_HAVEMAGIC5: one martial-art slot of a page (the code gives the page).
struct TSmHaveMagic {
    uint8_t Code = SM_HAVEMAGIC;
    uint8_t Slot = 0;
    uint16_t Icon = 0;
    std::string Name {};
    /// Hundredths.
    uint16_t Level = 0;

    bool operator==(const TSmHaveMagic&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("slot", 1, r.Slot);
        v.Int("icon", 2, r.Icon);
        v.Text("name", 4, 19, r.Name);
        v.Int("level", 23, r.Level);
    }
};

/// SM_SLOTTEXT: a text stored for a slot.
struct TSmSlotText {
    uint8_t Code = SM_SLOTTEXT;
    uint8_t Slot = 0;
    std::string Text {};

    bool operator==(const TSmSlotText&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("slot", 1, r.Slot);
        v.Text("text", 2, 19, r.Text);
    }
};

/// SM_ATTRIBVALUES: the character window's attribute labels (hundredths) and the three body gauges.
struct TSmAttribValues {
    uint8_t Code = SM_ATTRIBVALUES;
    uint16_t Light = 0;
    uint16_t Dark = 0;
    uint16_t Talent = 0;
    uint16_t GoodChar = 0;
    uint16_t BadChar = 0;
    uint16_t Adaptive = 0;
    uint16_t Revival = 0;
    uint16_t Immunity = 0;
    uint16_t Virtue = 0;
    uint16_t Head = 0;
    uint16_t Arm = 0;
    uint16_t Leg = 0;

    bool operator==(const TSmAttribValues&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("light", 1, r.Light);
        v.Int("dark", 3, r.Dark);
        v.Int("talent", 7, r.Talent);
        v.Int("goodchar", 9, r.GoodChar);
        v.Int("badchar", 11, r.BadChar);
        v.Int("adaptive", 15, r.Adaptive);
        v.Int("revival", 17, r.Revival);
        v.Int("immunity", 19, r.Immunity);
        v.Int("virtue", 21, r.Virtue);
        v.Int("head", 29, r.Head);
        v.Int("arm", 31, r.Arm);
        v.Int("leg", 33, r.Leg);
    }
};

/// SM_MAGICPOINT: the player's magic points.
struct TSmMagicPoint {
    uint8_t Code = SM_MAGICPOINT;
    int32_t Points = 0;

    bool operator==(const TSmMagicPoint&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("points", 5, r.Points); }
};

/// SM_FUNCTIONKEYS: the slots bound to F5 .. F12.
struct TSmFunctionKeys {
    uint8_t Code = SM_FUNCTIONKEYS;
    std::array<uint8_t, 8> Slots {};

    bool operator==(const TSmFunctionKeys&) const = default;
    static void Fields(auto& r, auto& v) { v.Ints("slots", 1, r.Slots); }
};

/// SM_GUILDENERGY: the character window's guild energy picture.
struct TSmGuildEnergy {
    uint8_t Code = SM_GUILDENERGY;
    uint16_t Value = 0;

    bool operator==(const TSmGuildEnergy&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("value", 1, r.Value); }
};

/// SM_ENERGY: the energy display's hint text and level.
struct TSmEnergy {
    uint8_t Code = SM_ENERGY;
    std::string Text {};
    int16_t Level = 0;

    bool operator==(const TSmEnergy&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("text", 1, 19, r.Text);
        v.Int("level", 20, r.Level);
    }
};

/// SM_WEATHER: rain (kind 0) or snow (kind 1) for a duration in ticks.
struct TSmWeather {
    uint8_t Code = SM_WEATHER;
    int32_t FallStep = 0;
    int32_t MaxParticles = 0;
    int32_t DrawValue = 0;
    int32_t Duration = 0;
    uint8_t Kind = 0;

    bool operator==(const TSmWeather&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("fallstep", 1, r.FallStep);
        v.Int("particles", 5, r.MaxParticles);
        v.Int("drawvalue", 9, r.DrawValue);
        v.Int("duration", 13, r.Duration);
        v.Int("kind", 17, r.Kind);
    }
};

/// SM_SHAKE: the view shakes (kind 1) for a duration in ticks.
struct TSmShake {
    uint8_t Code = SM_SHAKE;
    uint8_t Kind = 0;
    int32_t Duration = 0;

    bool operator==(const TSmShake&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("kind", 1, r.Kind);
        v.Int("duration", 2, r.Duration);
    }
};

/// SM_SOUNDEFFECT: a sound file (at most 12 characters) at a map position.
struct TSmSoundEffect {
    uint8_t Code = SM_SOUNDEFFECT;
    std::string FileName {};
    int16_t X = 0;
    int16_t Y = 0;

    bool operator==(const TSmSoundEffect&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("file", 3, 13, r.FileName);
        v.Int("x", 16, r.X);
        v.Int("y", 18, r.Y);
    }
};

/// SM_CHECK: the challenge answered by CM_CHECKREPLY; its 16 bytes also go to the actor list.
struct TSmCheck {
    uint8_t Code = SM_CHECK;
    uint32_t Value1 = 0;
    uint32_t Value5 = 0;
    std::array<uint8_t, 16> Bytes {};

    bool operator==(const TSmCheck&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("value1", 1, r.Value1);
        v.Int("value5", 5, r.Value5);
        v.Ints("bytes", 9, r.Bytes);
    }
};

/// SM_CHECKMAPFILE: kind 1 asks whether the map files exist, kind 2 for the millisecond counter.
struct TSmCheckMapFile {
    uint8_t Code = SM_CHECKMAPFILE;
    uint8_t Kind = 0;

    bool operator==(const TSmCheckMapFile&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("kind", 1, r.Kind); }
};

// ---- Window codes the main window handles itself ---------------------------------------------------

/// SM_SEARCHRESULT: the search window's id and text.
struct TSmSearchResult {
    uint8_t Code = SM_SEARCHRESULT;
    uint32_t Id = 0;
    std::string Text {};

    bool operator==(const TSmSearchResult&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.WordString("text", 5, r.Text);
    }
};

/// SM_HIDESPECIALWINDOW: hides the window of a special-window kind.
struct TSmHideSpecialWindow {
    uint8_t Code = SM_HIDESPECIALWINDOW;
    uint8_t Kind = 0;

    bool operator==(const TSmHideSpecialWindow&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("kind", 1, r.Kind); }
};

// ---- Decoded server messages -----------------------------------------------------------------------

/// Any server message decoded into its record; std::monostate for a code no server message has.
using TServerRecord = std::variant<std::monostate, TSmShowWindow, TSmLogonMessage, TSmReconnect,
    TSmChangeServer, TSmVersionError, TSmText1, TSmText3, TSmText20, TSmNoFields, TSmNewMap, TSmShow, TSmHide,
    TSmSayUser, TSmMove, TSmChangeFeature, TSmAction, TSmStructed, TSmShowItem, TSmMovingMagic, TSmChangeName,
    TSmShowDynamicObject, TSmChangeState, TSmEffect, TSmSelfState, TSmAttackLock, TSmMapLabels, TSmSay,
    TSmAttribBase, TSmAttribLife, TSmWhisper, TSmHaveItem, TSmHaveMagic, TSmSlotText, TSmAttribValues,
    TSmMagicPoint, TSmFunctionKeys, TSmGuildEnergy, TSmEnergy, TSmWeather, TSmShake, TSmSoundEffect, TSmCheck,
    TSmCheckMapFile, TSmSearchResult, TSmHideSpecialWindow, TSmShowSpecialWindow, TSmDuelListWindow,
    TSmDepository, TSmShowExchange, TSmShowCount, TSmBattle1, TSmHelp, TSmNpcTrade2, TSmNpcTrade3,
    TSmNpcTrade4, TSmSkill1, TSmSkill2, TSmSkill3, TSmTrade1, TSmTrade2, TSmTrade3, TSmTrade4, TSmBestMagic,
    TSmSpecialMagic, TSmItemHelp, TSmItemHelp2, TSmPasswordWindow, TSmCharAttrib, TSmTeamMember, TSmInput2,
    TSmConfirm1, TSmGuildInfo>;

/// Decodes a message (byte 0 is the code) into the record its code selects; SM_SHOWSPECIALWINDOW
/// selects by its kind byte. Fields past the end of the message are zero.
TServerRecord ReadServerMessage(std::span<const uint8_t> message);

/// The message bytes of a record, up to its last field (the demo server and tests build server
/// messages); empty for std::monostate.
std::vector<uint8_t> BuildServerMessage(const TServerRecord& record);

/// The window codes' share of ReadServerMessage; std::monostate for every other code.
TServerRecord ReadWindowMessage(std::span<const uint8_t> message);

/// The message as one trace line: its SM_ name and its decoded fields.
std::string FormatServerMessage(std::span<const uint8_t> message);

} // namespace kesto
