// Records of the client messages, each with the fixed size of its kind, and the typed builder.
//
// Sections: logon and characters; movement and clicks; windows and dialogs; the builder. `uClientMsg.h`
// adds the record variant, the reader and the trace line of any client message.
#pragma once

#include "net/uMessageLayout.h"
#include "net/uMessages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kesto {

// ---- Logon and characters -------------------------------------------------------------------------

/// CM_CLOSE and CM_CANCELEXCHANGE: nothing after the code.
struct TCmEmpty {
    static constexpr size_t kSize = 3;
    uint8_t Code = CM_CLOSE;

    bool operator==(const TCmEmpty&) const = default;
    static void Fields(auto&, auto&) { }
};

/// CM_GAMECONNECT: sent after a server switch; the client always sends these two values.
struct TCmGameConnect {
    static constexpr size_t kSize = 5;
    uint8_t Code = CM_GAMECONNECT;
    uint16_t First = 67;
    uint16_t Second = 3;

    bool operator==(const TCmGameConnect&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("first", 1, r.First);
        v.Int("second", 3, r.Second);
    }
};

/// CM_LOGON: account, password and the machine fingerprint text.
struct TCmLogon {
    static constexpr size_t kSize = 77;
    uint8_t Code = CM_LOGON;
    std::string Account {};
    std::string Password {};
    std::string Fingerprint {};

    bool operator==(const TCmLogon&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("account", 1, 19, r.Account);
        v.Secret("password", 20, 19, r.Password);
        v.Text("fingerprint", 39, 38, r.Fingerprint);
    }
};

/// CM_CREATECHAR: sex 0 male, 1 female; the text field at 40 stays empty.
struct TCmCreateChar {
    static constexpr size_t kSize = 59;
    uint8_t Code = CM_CREATECHAR;
    std::string Name {};
    uint8_t Sex = 0;
    std::string Village {};

    bool operator==(const TCmCreateChar&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Text("name", 1, 19, r.Name);
        v.Int("sex", 20, r.Sex);
        v.Text("village", 21, 19, r.Village);
    }
};

/// CM_DELETECHAR.
struct TCmDeleteChar {
    static constexpr size_t kSize = 20;
    uint8_t Code = CM_DELETECHAR;
    std::string Name {};

    bool operator==(const TCmDeleteChar&) const = default;
    static void Fields(auto& r, auto& v) { v.Text("name", 1, 19, r.Name); }
};

/// CM_SELECTCHAR.
struct TCmSelectChar {
    static constexpr size_t kSize = 28;
    uint8_t Code = CM_SELECTCHAR;
    std::string Name {};

    bool operator==(const TCmSelectChar&) const = default;
    static void Fields(auto& r, auto& v) { v.Text("name", 1, 19, r.Name); }
};

// ---- Movement and clicks --------------------------------------------------------------------------

/// A 16-bit value after the code: CM_TURN (direction), CM_FUNCTIONKEY (virtual key), CM_ITEMRESERVED
/// (tag), and CM_MINIMAP, CM_SKILLWINDOW, CM_SKILLMAKE, CM_SKILLMAKE2, CM_PRINTSCREEN (constants).
struct TCmWord {
    static constexpr size_t kSize = 3;
    uint8_t Code = CM_TURN;
    uint16_t Value = 0;

    bool operator==(const TCmWord&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("value", 1, r.Value); }
};

/// CM_MOVE: one step from the own cell; the sending rules fill the check field.
struct TCmMove {
    static constexpr size_t kSize = 11;
    uint8_t Code = CM_MOVE;
    uint16_t Direction = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
    uint32_t Check = 0;

    bool operator==(const TCmMove&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("direction", 1, r.Direction);
        v.Int("x", 3, r.X);
        v.Int("y", 5, r.Y);
        v.Int("check", 7, r.Check);
    }
};

/// CM_HIT: an attack on a target.
struct TCmHit {
    static constexpr size_t kSize = 11;
    uint8_t Code = CM_HIT;
    uint16_t Direction = 0;
    uint32_t TargetId = 0;
    uint16_t X = 0;
    uint16_t Y = 0;

    bool operator==(const TCmHit&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("direction", 1, r.Direction);
        v.Int("target", 3, r.TargetId);
        v.Int("x", 7, r.X);
        v.Int("y", 9, r.Y);
    }
};

/// CM_CLICK, CM_DBLCLICK and CM_MOUSEDOWN; also the layout of the pending click.
struct TCmClick {
    static constexpr size_t kSize = 13;
    uint8_t Code = CM_CLICK;
    /// The window number the click happened in.
    uint8_t Window = 0;
    /// Bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
    uint8_t Shift = 0;
    uint32_t Id = 0;
    uint16_t Value = 0;
    uint16_t X = 0;
    uint16_t Y = 0;

    bool operator==(const TCmClick&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("window", 1, r.Window);
        v.Int("shift", 2, r.Shift);
        v.Int("id", 3, r.Id);
        v.Int("value", 7, r.Value);
        v.Int("x", 9, r.X);
        v.Int("y", 11, r.Y);
    }
};

/// CM_DRAGDROP: an item or martial art moved from one place to another.
struct TCmDragDrop {
    static constexpr size_t kSize = 23;
    uint8_t Code = CM_DRAGDROP;
    uint8_t SourceWindow = 0;
    uint8_t TargetWindow = 0;
    uint32_t SourceId = 0;
    uint32_t TargetId = 0;
    uint16_t SourceX = 0;
    uint16_t SourceY = 0;
    uint16_t TargetX = 0;
    uint16_t TargetY = 0;
    uint16_t SourceSlot = 0;
    uint16_t TargetSlot = 0;

    bool operator==(const TCmDragDrop&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("sourcewindow", 1, r.SourceWindow);
        v.Int("targetwindow", 2, r.TargetWindow);
        v.Int("sourceid", 3, r.SourceId);
        v.Int("targetid", 7, r.TargetId);
        v.Int("sourcex", 11, r.SourceX);
        v.Int("sourcey", 13, r.SourceY);
        v.Int("targetx", 15, r.TargetX);
        v.Int("targety", 17, r.TargetY);
        v.Int("sourceslot", 19, r.SourceSlot);
        v.Int("targetslot", 21, r.TargetSlot);
    }
};

/// CM_KEEPALIVE: how many of the mouse window messages 0x200 .. 0x209 were seen since the last one.
struct TCmKeepAlive {
    static constexpr size_t kSize = 41;
    uint8_t Code = CM_KEEPALIVE;
    std::array<uint32_t, 10> Counters {};

    bool operator==(const TCmKeepAlive&) const = default;
    static void Fields(auto& r, auto& v) { v.Ints("counters", 1, r.Counters); }
};

/// CM_CHECKREPLY: the answer to SM_CHECK; the sending rules compute both check values.
struct TCmCheckReply {
    static constexpr size_t kSize = 21;
    uint8_t Code = CM_CHECKREPLY;
    uint32_t Value1 = 0;
    uint32_t Value5 = 0;
    uint32_t Tick = 0;
    uint32_t ChallengeCheck = 0;
    uint32_t ReplyCheck = 0;

    bool operator==(const TCmCheckReply&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("value1", 1, r.Value1);
        v.Int("value5", 5, r.Value5);
        v.Int("tick", 9, r.Tick);
        v.Int("challenge", 13, r.ChallengeCheck);
        v.Int("reply", 17, r.ReplyCheck);
    }
};

/// CM_MAPFILEREPORT: the answer to SM_CHECKMAPFILE.
struct TCmMapFileReport {
    static constexpr size_t kSize = 6;
    uint8_t Code = CM_MAPFILEREPORT;
    uint8_t Kind = 0;
    uint32_t Value = 0;

    bool operator==(const TCmMapFileReport&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("kind", 1, r.Kind);
        v.Int("value", 2, r.Value);
    }
};

/// CM_INFOREPLY: the answer to SM_QUERYINFO (zeros and an empty word string).
struct TCmInfoReply {
    static constexpr size_t kSize = 11;
    uint8_t Code = CM_INFOREPLY;
    uint32_t Value1 = 0;
    uint32_t Value5 = 0;
    std::string Text {};

    bool operator==(const TCmInfoReply&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("value1", 1, r.Value1);
        v.Int("value5", 5, r.Value5);
        v.WordString("text", 9, r.Text);
    }
};

// ---- Windows and dialogs --------------------------------------------------------------------------

/// A word string after the code: CM_SAY, CM_COMMAND, CM_NPCCOMMAND, CM_DEPOSITORYPAGE,
/// CM_INPUTANSWER1, CM_INPUTANSWER3 and CM_CONFIRMANSWER2 .. CM_CONFIRMANSWER8.
struct TCmText {
    static constexpr size_t kSize = 1;
    uint8_t Code = CM_SAY;
    std::string Text {};

    bool operator==(const TCmText&) const = default;
    static void Fields(auto& r, auto& v) { v.WordString("text", 1, r.Text); }
};

/// CM_SEARCH: the search window's answer; the text field at 5 stays empty.
struct TCmSearch {
    static constexpr size_t kSize = 24;
    uint8_t Code = CM_SEARCH;
    uint32_t Id = 0;
    std::string Text {};

    bool operator==(const TCmSearch&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("id", 1, r.Id);
        v.WordString("text", 24, r.Text);
    }
};

/// CM_SELECTCOUNT: the quantity window's answer with the values of SM_SHOWCOUNT.
struct TCmSelectCount {
    static constexpr size_t kSize = 14;
    uint8_t Code = CM_SELECTCOUNT;
    uint8_t Accepted = 0;
    uint16_t Value1 = 0;
    uint16_t Value2 = 0;
    uint32_t Id = 0;
    uint32_t Count = 0;

    bool operator==(const TCmSelectCount&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("accepted", 1, r.Accepted);
        v.Int("value1", 2, r.Value1);
        v.Int("value2", 4, r.Value2);
        v.Int("id", 6, r.Id);
        v.Int("count", 10, r.Count);
    }
};

/// CM_WINDOWCONFIRM: the answer of a special window or a shop's confirm button.
struct TCmWindowConfirm {
    static constexpr size_t kSize = 36;
    uint8_t Code = CM_WINDOWCONFIRM;
    uint8_t Kind = 0;
    uint8_t SubKind = 0;
    uint8_t Answer = 0;
    uint8_t Option = 0;
    std::string Text {};

    bool operator==(const TCmWindowConfirm&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("kind", 1, r.Kind);
        v.Int("subkind", 2, r.SubKind);
        v.Int("answer", 3, r.Answer);
        v.Int("option", 4, r.Option);
        v.ShortString("text", 5, 30, r.Text);
    }
};

/// CM_GUILDMAGIC: a new guild martial art; Type is one of 0..4.
struct TCmGuildMagic {
    static constexpr size_t kSize = 58;
    uint8_t Code = CM_GUILDMAGIC;
    uint8_t Kind = 14;
    std::string Name {};
    uint8_t Type = 0;
    uint16_t Speed = 0;
    uint16_t DamageBody = 0;
    uint16_t Recovery = 0;
    uint16_t Avoid = 0;
    uint16_t DamageHead = 0;
    uint16_t DamageArm = 0;
    uint16_t DamageLeg = 0;
    uint16_t ArmorBody = 0;
    uint16_t ArmorHead = 0;
    uint16_t ArmorArm = 0;
    uint16_t ArmorLeg = 0;
    uint16_t OutPower = 0;
    uint16_t InPower = 0;
    uint16_t MagicPower = 0;
    uint16_t Life = 0;

    bool operator==(const TCmGuildMagic&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("kind", 1, r.Kind);
        v.ShortString("name", 2, 20, r.Name);
        v.Int("type", 23, r.Type);
        v.Int("speed", 24, r.Speed);
        v.Int("damagebody", 26, r.DamageBody);
        v.Int("recovery", 28, r.Recovery);
        v.Int("avoid", 30, r.Avoid);
        v.Int("damagehead", 36, r.DamageHead);
        v.Int("damagearm", 38, r.DamageArm);
        v.Int("damageleg", 40, r.DamageLeg);
        v.Int("armorbody", 42, r.ArmorBody);
        v.Int("armorhead", 44, r.ArmorHead);
        v.Int("armorarm", 46, r.ArmorArm);
        v.Int("armorleg", 48, r.ArmorLeg);
        v.Int("outpower", 50, r.OutPower);
        v.Int("inpower", 52, r.InPower);
        v.Int("magicpower", 54, r.MagicPower);
        v.Int("life", 56, r.Life);
    }
};

/// CM_KEYSLOT: binds a slot to F5 + Key.
struct TCmKeySlot {
    static constexpr size_t kSize = 3;
    uint8_t Code = CM_KEYSLOT;
    uint8_t Key = 0;
    uint8_t Slot = 0;

    bool operator==(const TCmKeySlot&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("key", 1, r.Key);
        v.Int("slot", 2, r.Slot);
    }
};

/// CM_PASSWORD: a password of at most 8 characters and the kind of SM_PASSWORDWINDOW.
struct TCmPassword {
    static constexpr size_t kSize = 11;
    uint8_t Code = CM_PASSWORD;
    std::string Password {};
    uint8_t Kind = 0;

    bool operator==(const TCmPassword&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Secret("password", 1, 9, r.Password);
        v.Int("kind", 10, r.Kind);
    }
};

/// CM_TRADE: command 1 opens the stall with the title, 2 closes it.
struct TCmTrade {
    static constexpr size_t kSize = 2;
    uint8_t Code = CM_TRADE;
    uint8_t Command = 0;
    std::string Title {};

    bool operator==(const TCmTrade&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("command", 1, r.Command);
        v.WordString("title", 2, r.Title);
    }
};

/// CM_MARKETCOUNT: the market count window's answer with the values of SM_TRADE3.
struct TCmMarketCount {
    static constexpr size_t kSize = 14;
    uint8_t Code = CM_MARKETCOUNT;
    uint8_t Accepted = 0;
    uint16_t Value1 = 0;
    uint16_t Value2 = 0;
    uint32_t Count = 0;
    uint32_t Price = 0;

    bool operator==(const TCmMarketCount&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("accepted", 1, r.Accepted);
        v.Int("value1", 2, r.Value1);
        v.Int("value2", 4, r.Value2);
        v.Int("count", 6, r.Count);
        v.Int("price", 10, r.Price);
    }
};

/// CM_MAGICLEVELUP: a point for one attribute of a martial art.
struct TCmMagicLevelUp {
    static constexpr size_t kSize = 3;
    uint8_t Code = CM_MAGICLEVELUP;
    uint8_t Magic = 0;
    uint8_t Attribute = 0;

    bool operator==(const TCmMagicLevelUp&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("magic", 1, r.Magic);
        v.Int("attribute", 2, r.Attribute);
    }
};

/// CM_MAKEITEM: four material slots and counts.
struct TCmMakeItem {
    static constexpr size_t kSize = 17;
    uint8_t Code = CM_MAKEITEM;
    std::array<uint16_t, 4> Slots {};
    std::array<uint16_t, 4> Counts {};

    bool operator==(const TCmMakeItem&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Ints("slots", 1, r.Slots);
        v.Ints("counts", 9, r.Counts);
    }
};

/// CM_ITEMLOCK and CM_ITEMUNLOCK: an item slot.
struct TCmItemSlot {
    static constexpr size_t kSize = 2;
    uint8_t Code = CM_ITEMLOCK;
    uint8_t Slot = 0;

    bool operator==(const TCmItemSlot&) const = default;
    static void Fields(auto& r, auto& v) { v.Int("slot", 1, r.Slot); }
};

/// CM_CONFIRMANSWER1: refused 0 (yes) or 1 (no), with the two texts of SM_CONFIRM1.
struct TCmConfirmAnswer1 {
    static constexpr size_t kSize = 59;
    uint8_t Code = CM_CONFIRMANSWER1;
    uint8_t Refused = 0;
    std::string Text1 {};
    std::string Text2 {};

    bool operator==(const TCmConfirmAnswer1&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("refused", 1, r.Refused);
        v.Text("text1", 2, 19, r.Text1);
        v.Text("text2", 21, 19, r.Text2);
    }
};

/// CM_INPUTANSWER2: the input dialog's text with the value of SM_INPUT2.
struct TCmInputAnswer2 {
    static constexpr size_t kSize = 5;
    uint8_t Code = CM_INPUTANSWER2;
    uint32_t Value = 0;
    std::string Text {};

    bool operator==(const TCmInputAnswer2&) const = default;
    static void Fields(auto& r, auto& v)
    {
        v.Int("value", 1, r.Value);
        v.WordString("text", 5, r.Text);
    }
};

// ---- Builder ----------------------------------------------------------------------------------------

/// A client message record: a `Code` byte, a field layout and the fixed size of its kind.
template <class T>
concept ClientMessageRecord = requires(const T& record)
{
    record.Code;
    T::kSize;
};

/// The message bytes for SendToServer: the fixed size of the record's kind, plus the word string's
/// size where the kind ends with one (a text is cut so the message stays within kMaxMessageLength).
template <ClientMessageRecord T> std::vector<uint8_t> BuildClientMessage(const T& record)
{
    return BuildRecord(record);
}

} // namespace kesto
