// Records of the server messages about the player's status and the screen: chat lines, gauges, item
// and martial-art slots, weather and shaking, sounds, and the server's checks.
#pragma once

#include "net/SharedRecords.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesto {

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

} // namespace kesto
