// Message codes of the game protocol: server messages (SM_) and client messages (CM_), and their names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kesto {

/// The longest message either side accepts: a packet payload (the 16-bit length, then the message) stays
/// below 4096 bytes.
inline constexpr size_t kMaxMessageLength = 4093;

// Server messages, by number.
inline constexpr uint8_t SM_SHOWWINDOW = 1;
// The number is the first byte of a server message, the one ReadServerMessage switches on. Both
// ends must agree on it, so a changed value breaks communication with a peer that keeps the old
// one.
inline constexpr uint8_t SM_LOGONMESSAGE = 2;
// Read as TSmText1, like SM_USEDMAGIC, SM_USEDMAGICNAMES, SM_SCREENCAPTURE and SM_NOTICE, so a
// change to that record affects all five.
inline constexpr uint8_t SM_CHARLIST = 3;
inline constexpr uint8_t SM_SAY = 4;
inline constexpr uint8_t SM_ATTRIBBASE = 5;
inline constexpr uint8_t SM_HAVEITEM = 6;
// Five codes are read as TSmHaveMagic: 7, 34, 61, 76 and 86. They are scattered, so a range test
// cannot pick them out.
inline constexpr uint8_t SM_HAVEMAGIC = 7;
inline constexpr uint8_t SM_SLOTTEXT = 8;
inline constexpr uint8_t SM_NEWMAP = 9;
inline constexpr uint8_t SM_SHOW = 10;
// Shares the record TSmHide with SM_HIDEITEM and SM_HIDEDYNAMICOBJECT. The record type alone does
// not tell which of the three arrived; the code does.
inline constexpr uint8_t SM_HIDE = 11;
inline constexpr uint8_t SM_SAYUSER = 12;
inline constexpr uint8_t SM_MOVE = 13;
// Number 14 has no constant, so its name is empty. The numbering has further gaps, such as 17 and
// 19 to 21, and code must not treat it as a dense range.
inline constexpr uint8_t SM_TURN = 15;
inline constexpr uint8_t SM_SETPOSITION = 16;
inline constexpr uint8_t SM_CHANGEFEATURE = 18;
inline constexpr uint8_t SM_ACTION = 22;
inline constexpr uint8_t SM_ATTRIBVALUES = 23;
inline constexpr uint8_t SM_ATTRIBLIFE = 25;
inline constexpr uint8_t SM_USEDMAGIC = 26;
inline constexpr uint8_t SM_STRUCTED = 27;
inline constexpr uint8_t SM_SHOWITEM = 28;
inline constexpr uint8_t SM_HIDEITEM = 30;
inline constexpr uint8_t SM_USEDMAGICNAMES = 32;
inline constexpr uint8_t SM_MOVINGMAGIC = 33;
inline constexpr uint8_t SM_HAVEMAGIC2 = 34;
inline constexpr uint8_t SM_SAYBUBBLE = 36;
inline constexpr uint8_t SM_ATTACKLOCK = 37;
inline constexpr uint8_t SM_WEATHER = 38;
inline constexpr uint8_t SM_SOUNDBASE = 39;
inline constexpr uint8_t SM_SOUNDEFFECT = 41;
inline constexpr uint8_t SM_SEARCHRESULT = 42;
inline constexpr uint8_t SM_HIDEEXCHANGE = 43;
// Has no case of its own in ReadServerMessage and so reaches ReadWindowMessage through the default
// branch. Its counterpart SM_HIDEEXCHANGE does have a case and is read as TSmNoFields.
inline constexpr uint8_t SM_SHOWEXCHANGE = 44;
inline constexpr uint8_t SM_SHOWCOUNT = 45;
inline constexpr uint8_t SM_CHANGENAME = 46;
inline constexpr uint8_t SM_SHOWDYNAMICOBJECT = 47;
inline constexpr uint8_t SM_HIDEDYNAMICOBJECT = 48;
inline constexpr uint8_t SM_CHANGESTATE = 49;
inline constexpr uint8_t SM_SHOWSPECIALWINDOW = 50;
inline constexpr uint8_t SM_DEPOSITORY = 51;
inline constexpr uint8_t SM_CHECKMAPFILE = 52;
inline constexpr uint8_t SM_BATTLE1 = 53;
inline constexpr uint8_t SM_BATTLE2 = 54;
inline constexpr uint8_t SM_HIDESPECIALWINDOW = 55;
inline constexpr uint8_t SM_CHECK = 56;
inline constexpr uint8_t SM_MINIMAP = 57;
inline constexpr uint8_t SM_BATTLE3 = 58;
inline constexpr uint8_t SM_FUNCTIONKEYS = 59;
inline constexpr uint8_t SM_PASSWORDWINDOW = 60;
inline constexpr uint8_t SM_HAVEMAGIC3 = 61;
inline constexpr uint8_t SM_ENERGY = 62;
inline constexpr uint8_t SM_HELP = 63;
inline constexpr uint8_t SM_NPCTRADE1 = 65;
inline constexpr uint8_t SM_NPCTRADE2 = 66;
inline constexpr uint8_t SM_NPCTRADE3 = 67;
inline constexpr uint8_t SM_SKILL1 = 68;
inline constexpr uint8_t SM_SKILL2 = 69;
inline constexpr uint8_t SM_SKILL3 = 70;
inline constexpr uint8_t SM_ITEMHELP = 73;
// Read as TSmMove, the same record as SM_SETPOSITION, SM_MOVE and SM_TURN.
inline constexpr uint8_t SM_SETPOSITION2 = 74;
inline constexpr uint8_t SM_QUERYINFO = 75;
inline constexpr uint8_t SM_HAVEMAGIC4 = 76;
inline constexpr uint8_t SM_TRADE1 = 77;
inline constexpr uint8_t SM_TRADE2 = 78;
inline constexpr uint8_t SM_TRADE3 = 79;
inline constexpr uint8_t SM_NPCTRADE4 = 80;
inline constexpr uint8_t SM_TRADE4 = 81;
inline constexpr uint8_t SM_SCREENCAPTURE = 82;
inline constexpr uint8_t SM_WHISPER = 83;
inline constexpr uint8_t SM_NOTICE = 84;
inline constexpr uint8_t SM_HAVEMAGIC5 = 86;
inline constexpr uint8_t SM_MAGICPOINT = 87;
inline constexpr uint8_t SM_BESTMAGIC1 = 88;
inline constexpr uint8_t SM_BESTMAGIC2 = 89;
inline constexpr uint8_t SM_SPECIALMAGIC = 90;
inline constexpr uint8_t SM_EFFECT = 91;
inline constexpr uint8_t SM_SELFSTATE = 92;
inline constexpr uint8_t SM_SHAKE = 93;
inline constexpr uint8_t SM_BATTLE4 = 95;
inline constexpr uint8_t SM_CHARATTRIB = 96;
inline constexpr uint8_t SM_ITEMHELP2 = 97;
// The confirmation codes are not consecutive: 98, 101, 102, 107, then 200 to 203, with other
// messages in between. Go through kConfirmCodes rather than computing a code from the
// confirmation's number.
inline constexpr uint8_t SM_CONFIRM1 = 98;
inline constexpr uint8_t SM_TEAMMEMBER = 99;
inline constexpr uint8_t SM_INPUT1 = 100;
inline constexpr uint8_t SM_CONFIRM2 = 101;
inline constexpr uint8_t SM_CONFIRM3 = 102;
inline constexpr uint8_t SM_DEPOSITORY2 = 103;
inline constexpr uint8_t SM_INPUT2 = 104;
inline constexpr uint8_t SM_GUILDINFO = 105;
inline constexpr uint8_t SM_INPUT3 = 106;
inline constexpr uint8_t SM_CONFIRM4 = 107;
inline constexpr uint8_t SM_MAPLABELS = 108;
inline constexpr uint8_t SM_GUILDENERGY = 109;
// The numbering jumps here from 109 to 200, while the matching answers carry on at 68 on the
// client side.
inline constexpr uint8_t SM_CONFIRM5 = 200;
inline constexpr uint8_t SM_CONFIRM6 = 201;
inline constexpr uint8_t SM_CONFIRM7 = 202;
inline constexpr uint8_t SM_CONFIRM8 = 203;
// Read as TSmText3, like SM_SOUNDBASE, whereas 253, 254 and 255 each have a record of their own.
inline constexpr uint8_t SM_FORCECLOSE = 252;
inline constexpr uint8_t SM_RECONNECT = 253;
inline constexpr uint8_t SM_CHANGESERVER = 254;
// The highest number a uint8_t can hold, which is why a table indexed by code needs 256 entries
// and not 255.
inline constexpr uint8_t SM_VERSIONERROR = 255;

// Client messages, by number.
inline constexpr uint8_t CM_CLOSE = 1;
// Client numbers are independent of the server's: 2 is also SM_LOGONMESSAGE. A code has a meaning
// only together with the direction of its message.
inline constexpr uint8_t CM_GAMECONNECT = 2;
inline constexpr uint8_t CM_LOGON = 3;
// Numbers 4 and 5 have no constant, so ClientMessageName returns an empty view for them.
inline constexpr uint8_t CM_CREATECHAR = 6;
inline constexpr uint8_t CM_DELETECHAR = 7;
inline constexpr uint8_t CM_SELECTCHAR = 8;
inline constexpr uint8_t CM_TURN = 10;
// Equal suffixes do not mean equal numbers: CM_MOVE is 11 but SM_MOVE is 13, and 13 from a client
// is CM_HIT.
inline constexpr uint8_t CM_MOVE = 11;
inline constexpr uint8_t CM_SAY = 12;
inline constexpr uint8_t CM_HIT = 13;
inline constexpr uint8_t CM_FUNCTIONKEY = 19;
inline constexpr uint8_t CM_CLICK = 20;
inline constexpr uint8_t CM_DBLCLICK = 21;
inline constexpr uint8_t CM_DRAGDROP = 22;
inline constexpr uint8_t CM_SEARCH = 26;
inline constexpr uint8_t CM_SELECTCOUNT = 27;
inline constexpr uint8_t CM_CANCELEXCHANGE = 28;
inline constexpr uint8_t CM_KEEPALIVE = 29;
inline constexpr uint8_t CM_WINDOWCONFIRM = 30;
inline constexpr uint8_t CM_MAPFILEREPORT = 31;
inline constexpr uint8_t CM_GUILDMAGIC = 35;
inline constexpr uint8_t CM_CHECKREPLY = 36;
inline constexpr uint8_t CM_MINIMAP = 38;
inline constexpr uint8_t CM_KEYSLOT = 39;
inline constexpr uint8_t CM_PASSWORD = 40;
inline constexpr uint8_t CM_COMMAND = 41;
inline constexpr uint8_t CM_MOUSEDOWN = 42;
inline constexpr uint8_t CM_NPCCOMMAND = 43;
inline constexpr uint8_t CM_SKILLWINDOW = 44;
inline constexpr uint8_t CM_SKILLMAKE = 45;
inline constexpr uint8_t CM_SKILLMAKE2 = 46;
inline constexpr uint8_t CM_INFOREPLY = 47;
inline constexpr uint8_t CM_TRADE = 48;
inline constexpr uint8_t CM_MARKETCOUNT = 49;
inline constexpr uint8_t CM_PRINTSCREEN = 50;
inline constexpr uint8_t CM_MAGICLEVELUP = 53;
inline constexpr uint8_t CM_MAKEITEM = 55;
inline constexpr uint8_t CM_ITEMRESERVED = 56;
inline constexpr uint8_t CM_ITEMLOCK = 57;
inline constexpr uint8_t CM_ITEMUNLOCK = 58;
// The distance from question to answer varies, so an answer cannot be computed from its question:
// 98 to 59 is 39, 107 to 67 is 40, and 200 to 68 is 132.
inline constexpr uint8_t CM_CONFIRMANSWER1 = 59;
inline constexpr uint8_t CM_INPUTANSWER1 = 61;
inline constexpr uint8_t CM_CONFIRMANSWER2 = 62;
inline constexpr uint8_t CM_CONFIRMANSWER3 = 63;
inline constexpr uint8_t CM_DEPOSITORYPAGE = 64;
inline constexpr uint8_t CM_INPUTANSWER2 = 65;
inline constexpr uint8_t CM_INPUTANSWER3 = 66;
inline constexpr uint8_t CM_CONFIRMANSWER4 = 67;
inline constexpr uint8_t CM_CONFIRMANSWER5 = 68;
// The answers jump from 68 to 99 here. The values 99 to 101 are also SM_TEAMMEMBER, SM_INPUT1 and
// SM_CONFIRM2 in the other direction.
inline constexpr uint8_t CM_CONFIRMANSWER6 = 99;
inline constexpr uint8_t CM_CONFIRMANSWER7 = 100;
inline constexpr uint8_t CM_CONFIRMANSWER8 = 101;

/// A question the server asks and the code of the client's answer to it.
struct TQuestionCodes {
    // A server code (SM_) in both tables below. Swapping the two members would still compile,
    // since they have the same type.
    uint8_t Question;
    // A client code (CM_) in both tables. Entries are found at N - 1: confirmation 4 is
    // kConfirmCodes[3], which pairs question 107 with answer 67.
    uint8_t Answer;
};

// clang-format off
/// Confirmation N (1..8): the code that asks it and the code of its answer.
inline constexpr std::array<TQuestionCodes, 8> kConfirmCodes { {
    { SM_CONFIRM1, CM_CONFIRMANSWER1 },
    { SM_CONFIRM2, CM_CONFIRMANSWER2 },
    { SM_CONFIRM3, CM_CONFIRMANSWER3 },
    { SM_CONFIRM4, CM_CONFIRMANSWER4 },
    { SM_CONFIRM5, CM_CONFIRMANSWER5 },
    { SM_CONFIRM6, CM_CONFIRMANSWER6 },
    { SM_CONFIRM7, CM_CONFIRMANSWER7 },
    { SM_CONFIRM8, CM_CONFIRMANSWER8 },
} };
/// Input request N (1..3).
inline constexpr std::array<TQuestionCodes, 3> kInputCodes { {
    { SM_INPUT1, CM_INPUTANSWER1 },
    { SM_INPUT2, CM_INPUTANSWER2 },
    { SM_INPUT3, CM_INPUTANSWER3 },
} };
// clang-format on

/// "SM_MOVE" for 13; empty for a code no server message has.
std::string_view ServerMessageName(uint8_t code);

/// "CM_MOVE" for 11; empty for a code no client message has.
std::string_view ClientMessageName(uint8_t code);

} // namespace kesto
