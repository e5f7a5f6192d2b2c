// Records of the server messages that only fill, open or hide a tool window, and of the duel display.
//
// Sections: special windows, storage, exchange and quantity; duel; help, NPC dialogs and shops; skills
// and the stall; martial-art and item windows; other windows; window codes the main window handles
// itself.
#pragma once

#include "net/SharedRecords.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesto {

// ---- Special windows, storage, exchange and quantity ------------------------------------------------

/// SM_SHOWSPECIALWINDOW kinds 7 and 32 (storage), 8 (text board), 9 (message box), 14 (guild
/// martial-art window, no further fields) and kinds no window knows.
struct TSmShowSpecialWindow {
    static constexpr uint8_t kStorage = 7;
    static constexpr uint8_t kTextBoard = 8;
    static constexpr uint8_t kMessageBox = 9;
    static constexpr uint8_t kGuildMagic = 14;
    static constexpr uint8_t kGuildStorage = 32;

    uint8_t Code = SM_SHOWSPECIALWINDOW;
    uint8_t Kind = 0;
    uint8_t SubKind = 0;
    std::string Caption {};
    std::string Text {};

    bool operator==(const TSmShowSpecialWindow&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("kind", 1, r.Kind);
        v.Int("subkind", 2, r.SubKind);
        v.Text("caption", 3, 19, r.Caption);
        v.WordString("text", 22, r.Text);
    }
};

/// SM_SHOWSPECIALWINDOW kinds 20, 21 and 22: the duel list in mode kind - 20.
struct TSmDuelListWindow {
    static constexpr uint8_t kFirstKind = 20;
    static constexpr uint8_t kLastKind = 22;

    uint8_t Code = SM_SHOWSPECIALWINDOW;
    uint8_t Kind = kFirstKind;
    /// 0 replace the list, 1 add, 2 remove, 3 replace one entry.
    uint8_t Action = 0;
    std::string Text {};

    bool operator==(const TSmDuelListWindow&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("kind", 1, r.Kind);
        v.Int("action", 2, r.Action);
        v.WordString("text", 3, r.Text);
    }
};

/// SM_DEPOSITORY (storage slot 0..39) and SM_DEPOSITORY2 (guild storage, slots from 40 reduced by 40).
struct TSmDepository {
    uint8_t Code = SM_DEPOSITORY;
    uint8_t Slot = 0;
    std::string Name {};
    uint16_t Count = 0;
    uint8_t Color = 0;
    int16_t Image = 0;
    uint16_t LockState = 0;

    bool operator==(const TSmDepository&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("slot", 1, r.Slot);
        v.Text("name", 2, 19, r.Name);
        v.Int("count", 21, r.Count);
        v.Int("color", 23, r.Color);
        v.Int("image", 24, r.Image);
        v.Int("lock", 26, r.LockState);
    }
};

/// SM_SHOWEXCHANGE: eight item pictures, the two ready flags and the comma-separated names and texts.
struct TSmShowExchange {
    uint8_t Code = SM_SHOWEXCHANGE;
    std::array<int16_t, 8> Images {};
    std::array<uint8_t, 8> Colors {};
    uint8_t OwnReady = 0;
    uint8_t OtherReady = 0;
    std::string Text {};

    bool operator==(const TSmShowExchange&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Ints("images", 1, r.Images);
        v.Ints("colors", 17, r.Colors);
        v.Int("ownready", 25, r.OwnReady);
        v.Int("otherready", 26, r.OtherReady);
        v.WordString("text", 27, r.Text);
    }
};

/// SM_SHOWCOUNT: the quantity window; id and the two values come back in CM_SELECTCOUNT.
struct TSmShowCount {
    uint8_t Code = SM_SHOWCOUNT;
    uint32_t Id = 0;
    int16_t Value1 = 0;
    int16_t Value2 = 0;
    uint32_t DefaultCount = 0;
    uint32_t Maximum = 0;
    std::string Prompt {};

    bool operator==(const TSmShowCount&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.Int("value1", 5, r.Value1);
        v.Int("value2", 7, r.Value2);
        v.Int("default", 9, r.DefaultCount);
        v.Int("maximum", 13, r.Maximum);
        v.WordString("prompt", 17, r.Prompt);
    }
};

// ---- Duel ---------------------------------------------------------------------------------------------

/// SM_BATTLE1: the two contestants of the duel display (names in 60-byte fields).
struct TSmBattle1 {
    uint8_t Code = SM_BATTLE1;
    uint8_t MarkCount = 0;
    std::string LeftName {};
    uint8_t LeftScore = 0;
    uint8_t LeftGauge = 0;
    std::string RightName {};
    uint8_t RightScore = 0;
    uint8_t RightGauge = 0;

    bool operator==(const TSmBattle1&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("marks", 1, r.MarkCount);
        v.Text("left", 2, 60, r.LeftName);
        v.Int("leftscore", 62, r.LeftScore);
        v.Int("leftgauge", 63, r.LeftGauge);
        v.Text("right", 64, 60, r.RightName);
        v.Int("rightscore", 124, r.RightScore);
        v.Int("rightgauge", 125, r.RightGauge);
    }
};

// ---- Help, NPC dialogs and shops ----------------------------------------------------------------------

/// SM_HELP: a help page by name, or the page text itself when the name is empty.
struct TSmHelp {
    uint8_t Code = SM_HELP;
    std::string Page {};
    std::string Text {};

    bool operator==(const TSmHelp&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("page", 1, 19, r.Page);
        v.WordString("text", 20, r.Text);
    }
};

/// SM_NPCTRADE2: a shop list; the mode chooses the shop's window number.
struct TSmNpcTrade2 {
    uint8_t Code = SM_NPCTRADE2;
    uint8_t Mode = 0;
    std::string Title {};
    std::string Library {};
    uint32_t Picture = 0;
    std::string Text {};

    bool operator==(const TSmNpcTrade2&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("mode", 1, r.Mode);
        v.Text("title", 2, 19, r.Title);
        v.Text("library", 21, 19, r.Library);
        v.Int("picture", 40, r.Picture);
        v.WordString("text", 44, r.Text);
    }
};

/// SM_NPCTRADE3: a price line and an item description.
struct TSmNpcTrade3 {
    uint8_t Code = SM_NPCTRADE3;
    int32_t Price = 0;
    std::string Text {};

    bool operator==(const TSmNpcTrade3&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("price", 1, r.Price);
        v.WordString("text", 5, r.Text);
    }
};

/// SM_NPCTRADE4: a confirmation whose header comes from the actor with this id.
struct TSmNpcTrade4 {
    uint8_t Code = SM_NPCTRADE4;
    uint32_t ActorId = 0;
    std::string Text {};

    bool operator==(const TSmNpcTrade4&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("actor", 1, r.ActorId);
        v.WordString("text", 5, r.Text);
    }
};

// ---- Skills and the stall -----------------------------------------------------------------------------

/// SM_SKILL1: fills the skill window.
struct TSmSkill1 {
    uint8_t Code = SM_SKILL1;
    uint8_t ToolImage = 0;
    std::string JobKind {};
    std::string JobGrade {};
    std::string ToolName {};
    std::string GatheringGrade {};
    uint32_t GatheringValue = 0;

    bool operator==(const TSmSkill1&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("tool", 1, r.ToolImage);
        v.Text("job", 2, 19, r.JobKind);
        v.Text("grade", 21, 19, r.JobGrade);
        v.Text("toolname", 40, 19, r.ToolName);
        v.Text("gathering", 59, 19, r.GatheringGrade);
        v.Int("value", 78, r.GatheringValue);
    }
};

/// SM_SKILL2: making starts, with the two sound names.
struct TSmSkill2 {
    uint8_t Code = SM_SKILL2;
    std::string FirstSound {};
    std::string SecondSound {};
    std::string Text {};

    bool operator==(const TSmSkill2&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("sound1", 2, 19, r.FirstSound);
        v.Text("sound2", 21, 19, r.SecondSound);
        v.WordString("text", 40, r.Text);
    }
};

/// SM_SKILL3: one of five material slots (index 4 is the made item).
struct TSmSkill3 {
    uint8_t Code = SM_SKILL3;
    uint8_t Index = 0;
    std::string Name {};
    int32_t Count = 0;
    uint8_t Color = 0;
    uint16_t Image = 0;

    bool operator==(const TSmSkill3&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("index", 1, r.Index);
        v.Text("name", 2, 19, r.Name);
        v.Int("count", 21, r.Count);
        v.Int("color", 25, r.Color);
        v.Int("image", 26, r.Image);
    }
};

/// SM_TRADE1: the stall window with its number of open slots.
struct TSmTrade1 {
    uint8_t Code = SM_TRADE1;
    uint8_t OpenSlots = 0;

    bool operator==(const TSmTrade1&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("open", 1, r.OpenSlots); }
};

/// SM_TRADE2: one stall slot.
struct TSmTrade2 {
    uint8_t Code = SM_TRADE2;
    uint8_t Slot = 0;
    std::string Name {};
    int32_t Count = 0;
    uint8_t Color = 0;
    int16_t Image = 0;
    int32_t Price = 0;

    bool operator==(const TSmTrade2&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("slot", 1, r.Slot);
        v.Text("name", 2, 19, r.Name);
        v.Int("count", 21, r.Count);
        v.Int("color", 25, r.Color);
        v.Int("image", 26, r.Image);
        v.Int("price", 28, r.Price);
    }
};

/// SM_TRADE3: the market count window; the two values come back in CM_MARKETCOUNT.
struct TSmTrade3 {
    uint8_t Code = SM_TRADE3;
    int16_t Value1 = 0;
    int16_t Value2 = 0;
    uint32_t Mode = 0;

    bool operator==(const TSmTrade3&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("value1", 1, r.Value1);
        v.Int("value2", 3, r.Value2);
        v.Int("mode", 5, r.Mode);
    }
};

/// SM_TRADE4: state 1 shows the ready button instead of Make.
struct TSmTrade4 {
    uint8_t Code = SM_TRADE4;
    int16_t State = 0;

    bool operator==(const TSmTrade4&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("state", 1, r.State); }
};

// ---- Martial-art and item windows ---------------------------------------------------------------------

/// SM_BESTMAGIC1 (attack labels) and SM_BESTMAGIC2 (defence labels).
struct TSmBestMagic {
    uint8_t Code = SM_BESTMAGIC1;
    uint8_t Index = 0;
    std::string Name {};
    uint16_t Picture = 0;
    /// Hundredths.
    uint16_t Level = 0;
    std::array<uint16_t, 5> Thresholds {};
    std::string Text {};

    bool operator==(const TSmBestMagic&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("index", 1, r.Index);
        v.Text("name", 2, 19, r.Name);
        v.Int("picture", 21, r.Picture);
        v.Int("level", 23, r.Level);
        v.Ints("thresholds", 25, r.Thresholds);
        v.WordString("text", 35, r.Text);
    }
};

/// SM_SPECIALMAGIC: the special martial-art window.
struct TSmSpecialMagic {
    uint8_t Code = SM_SPECIALMAGIC;
    uint8_t Index = 0;
    std::string Name {};
    uint16_t Picture = 0;
    int32_t PointsNeeded = 0;
    std::string Text {};

    bool operator==(const TSmSpecialMagic&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("index", 1, r.Index);
        v.Text("name", 2, 19, r.Name);
        v.Int("picture", 21, r.Picture);
        v.Int("needed", 23, r.PointsNeeded);
        v.WordString("text", 27, r.Text);
    }
};

/// SM_ITEMHELP: the item description.
struct TSmItemHelp {
    uint8_t Code = SM_ITEMHELP;
    std::string Name {};
    uint8_t Grade = 0;
    int16_t Image = 0;
    uint8_t Color = 0;
    int32_t Price = 0;
    uint8_t LockState = 0;
    uint16_t UnlockMinutes = 0;
    std::string Text {};

    bool operator==(const TSmItemHelp&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("name", 1, 19, r.Name);
        v.Int("grade", 31, r.Grade);
        v.Int("image", 32, r.Image);
        v.Int("color", 34, r.Color);
        v.Int("price", 35, r.Price);
        v.Int("lock", 39, r.LockState);
        v.Int("minutes", 40, r.UnlockMinutes);
        v.WordString("text", 42, r.Text);
    }
};

/// SM_ITEMHELP2: the item description with a reserve button (its tag comes back in CM_ITEMRESERVED).
struct TSmItemHelp2 {
    uint8_t Code = SM_ITEMHELP2;
    std::string Name {};
    int16_t Image = 0;
    uint8_t Color = 0;
    uint8_t ButtonTag = 0;
    std::string ButtonCaption {};
    std::string Text {};

    bool operator==(const TSmItemHelp2&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("name", 1, 19, r.Name);
        v.Int("image", 20, r.Image);
        v.Int("color", 22, r.Color);
        v.Int("tag", 23, r.ButtonTag);
        v.Text("caption", 24, 19, r.ButtonCaption);
        v.WordString("text", 43, r.Text);
    }
};

// ---- Other windows ------------------------------------------------------------------------------------

/// SM_PASSWORDWINDOW: kinds 1..4 open the password window.
struct TSmPasswordWindow {
    uint8_t Code = SM_PASSWORDWINDOW;
    uint8_t Kind = 0;

    bool operator==(const TSmPasswordWindow&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("kind", 1, r.Kind); }
};

/// SM_CHARATTRIB: the thirteen values of the character attribute window.
struct TSmCharAttrib {
    uint8_t Code = SM_CHARATTRIB;
    uint16_t AttackSpeed = 0;
    uint16_t Avoid = 0;
    uint16_t Recovery = 0;
    uint16_t Accuracy = 0;
    uint16_t KeepRecovery = 0;
    uint16_t DamageBody = 0;
    uint16_t DamageHead = 0;
    uint16_t DamageArm = 0;
    uint16_t DamageLeg = 0;
    uint16_t ArmorBody = 0;
    uint16_t ArmorHead = 0;
    uint16_t ArmorArm = 0;
    uint16_t ArmorLeg = 0;

    bool operator==(const TSmCharAttrib&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("attackspeed", 1, r.AttackSpeed);
        v.Int("avoid", 3, r.Avoid);
        v.Int("recovery", 5, r.Recovery);
        v.Int("accuracy", 7, r.Accuracy);
        v.Int("keeprecovery", 9, r.KeepRecovery);
        v.Int("damagebody", 11, r.DamageBody);
        v.Int("damagehead", 13, r.DamageHead);
        v.Int("damagearm", 15, r.DamageArm);
        v.Int("damageleg", 17, r.DamageLeg);
        v.Int("armorbody", 19, r.ArmorBody);
        v.Int("armorhead", 21, r.ArmorHead);
        v.Int("armorarm", 23, r.ArmorArm);
        v.Int("armorleg", 25, r.ArmorLeg);
    }
};

/// SM_TEAMMEMBER: the eight member labels.
struct TSmTeamMember {
    uint8_t Code = SM_TEAMMEMBER;
    std::array<std::string, 8> Members {};

    bool operator==(const TSmTeamMember&) const = default;
    static void Fields(auto& r, auto& v) { v.Texts("members", 2, 19, r.Members); }
};

/// SM_INPUT2: the input dialog; the value comes back in CM_INPUTANSWER2.
struct TSmInput2 {
    uint8_t Code = SM_INPUT2;
    uint32_t Value = 0;
    std::string Title {};

    bool operator==(const TSmInput2&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("value", 1, r.Value);
        v.WordString("title", 24, r.Title);
    }
};

/// SM_CONFIRM1: the confirm dialog; the two texts come back in CM_CONFIRMANSWER1.
struct TSmConfirm1 {
    uint8_t Code = SM_CONFIRM1;
    std::string Text1 {};
    std::string Text2 {};
    std::string Caption {};
    std::string Text {};

    bool operator==(const TSmConfirm1&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("text1", 3, 19, r.Text1);
        v.Text("text2", 22, 19, r.Text2);
        v.Text("caption", 60, 19, r.Caption);
        v.WordString("text", 79, r.Text);
    }
};

/// SM_GUILDINFO: the guild information window.
struct TSmGuildInfo {
    uint8_t Code = SM_GUILDINFO;
    std::string GuildName {};
    std::string Master {};
    std::array<std::string, 3> SubMasters {};
    uint32_t Realm = 0;
    int32_t MemberCount = 0;

    bool operator==(const TSmGuildInfo&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.ShortString("guild", 2, 10, r.GuildName);
        v.ShortString("master", 13, 12, r.Master);
        v.ShortString("sub1", 26, 12, r.SubMasters[0]);
        v.ShortString("sub2", 39, 12, r.SubMasters[1]);
        v.ShortString("sub3", 52, 12, r.SubMasters[2]);
        v.Int("realm", 65, r.Realm);
        v.Int("members", 69, r.MemberCount);
    }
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

} // namespace kesto
