// Names of the message codes, for the message trace.
#include "net/uMessages.h"

#include <array>

namespace kesto {

namespace {

    using TNameTable = std::array<std::string_view, 256>;

    // Pairs a code with the spelling of its constant. MakeTable uses Code as an index, so the
    // lists below may stand in any order.
    struct TNamedCode {
        // A uint8_t ends at 255, so no entry can index outside the 256 names of a TNameTable.
        uint8_t Code;
        // Views a string literal made by KESTO_CODE. Literals live as long as the program, so
        // copies of the view held by the tables or by callers stay valid.
        std::string_view Name;
    };

    // Spelling each name once, through the constant, keeps name and number together.
#define KESTO_CODE(name)                                                                                     \
    TNamedCode { name, #name }

    // The compiler does not compare this list with the constants in uMessages.h. A server code
    // added there but not here still builds, and ServerMessageName then returns an empty view for
    // it. A misspelled entry, on the other hand, fails to compile because the constant must exist.
    constexpr TNamedCode kServerCodes[] = {
        KESTO_CODE(SM_SHOWWINDOW),
        KESTO_CODE(SM_LOGONMESSAGE),
        KESTO_CODE(SM_CHARLIST),
        KESTO_CODE(SM_SAY),
        KESTO_CODE(SM_ATTRIBBASE),
        KESTO_CODE(SM_HAVEITEM),
        KESTO_CODE(SM_HAVEMAGIC),
        KESTO_CODE(SM_SLOTTEXT),
        KESTO_CODE(SM_NEWMAP),
        KESTO_CODE(SM_SHOW),
        KESTO_CODE(SM_HIDE),
        KESTO_CODE(SM_SAYUSER),
        KESTO_CODE(SM_MOVE),
        KESTO_CODE(SM_TURN),
        KESTO_CODE(SM_SETPOSITION),
        KESTO_CODE(SM_CHANGEFEATURE),
        KESTO_CODE(SM_ACTION),
        KESTO_CODE(SM_ATTRIBVALUES),
        KESTO_CODE(SM_ATTRIBLIFE),
        KESTO_CODE(SM_USEDMAGIC),
        KESTO_CODE(SM_STRUCTED),
        KESTO_CODE(SM_SHOWITEM),
        KESTO_CODE(SM_HIDEITEM),
        KESTO_CODE(SM_USEDMAGICNAMES),
        KESTO_CODE(SM_MOVINGMAGIC),
        KESTO_CODE(SM_HAVEMAGIC2),
        KESTO_CODE(SM_SAYBUBBLE),
        KESTO_CODE(SM_ATTACKLOCK),
        KESTO_CODE(SM_WEATHER),
        KESTO_CODE(SM_SOUNDBASE),
        KESTO_CODE(SM_SOUNDEFFECT),
        KESTO_CODE(SM_SEARCHRESULT),
        KESTO_CODE(SM_HIDEEXCHANGE),
        KESTO_CODE(SM_SHOWEXCHANGE),
        KESTO_CODE(SM_SHOWCOUNT),
        KESTO_CODE(SM_CHANGENAME),
        KESTO_CODE(SM_SHOWDYNAMICOBJECT),
        KESTO_CODE(SM_HIDEDYNAMICOBJECT),
        KESTO_CODE(SM_CHANGESTATE),
        KESTO_CODE(SM_SHOWSPECIALWINDOW),
        KESTO_CODE(SM_DEPOSITORY),
        KESTO_CODE(SM_CHECKMAPFILE),
        KESTO_CODE(SM_BATTLE1),
        KESTO_CODE(SM_BATTLE2),
        KESTO_CODE(SM_HIDESPECIALWINDOW),
        KESTO_CODE(SM_CHECK),
        KESTO_CODE(SM_MINIMAP),
        KESTO_CODE(SM_BATTLE3),
        KESTO_CODE(SM_FUNCTIONKEYS),
        KESTO_CODE(SM_PASSWORDWINDOW),
        KESTO_CODE(SM_HAVEMAGIC3),
        KESTO_CODE(SM_ENERGY),
        KESTO_CODE(SM_HELP),
        KESTO_CODE(SM_NPCTRADE1),
        KESTO_CODE(SM_NPCTRADE2),
        KESTO_CODE(SM_NPCTRADE3),
        KESTO_CODE(SM_SKILL1),
        KESTO_CODE(SM_SKILL2),
        KESTO_CODE(SM_SKILL3),
        KESTO_CODE(SM_ITEMHELP),
        KESTO_CODE(SM_SETPOSITION2),
        KESTO_CODE(SM_QUERYINFO),
        KESTO_CODE(SM_HAVEMAGIC4),
        KESTO_CODE(SM_TRADE1),
        KESTO_CODE(SM_TRADE2),
        KESTO_CODE(SM_TRADE3),
        KESTO_CODE(SM_NPCTRADE4),
        KESTO_CODE(SM_TRADE4),
        KESTO_CODE(SM_SCREENCAPTURE),
        KESTO_CODE(SM_WHISPER),
        KESTO_CODE(SM_NOTICE),
        KESTO_CODE(SM_HAVEMAGIC5),
        KESTO_CODE(SM_MAGICPOINT),
        KESTO_CODE(SM_BESTMAGIC1),
        KESTO_CODE(SM_BESTMAGIC2),
        KESTO_CODE(SM_SPECIALMAGIC),
        KESTO_CODE(SM_EFFECT),
        KESTO_CODE(SM_SELFSTATE),
        KESTO_CODE(SM_SHAKE),
        KESTO_CODE(SM_BATTLE4),
        KESTO_CODE(SM_CHARATTRIB),
        KESTO_CODE(SM_ITEMHELP2),
        KESTO_CODE(SM_CONFIRM1),
        KESTO_CODE(SM_TEAMMEMBER),
        KESTO_CODE(SM_INPUT1),
        KESTO_CODE(SM_CONFIRM2),
        KESTO_CODE(SM_CONFIRM3),
        KESTO_CODE(SM_DEPOSITORY2),
        KESTO_CODE(SM_INPUT2),
        KESTO_CODE(SM_GUILDINFO),
        KESTO_CODE(SM_INPUT3),
        KESTO_CODE(SM_CONFIRM4),
        KESTO_CODE(SM_MAPLABELS),
        KESTO_CODE(SM_GUILDENERGY),
        KESTO_CODE(SM_CONFIRM5),
        KESTO_CODE(SM_CONFIRM6),
        KESTO_CODE(SM_CONFIRM7),
        KESTO_CODE(SM_CONFIRM8),
        KESTO_CODE(SM_FORCECLOSE),
        KESTO_CODE(SM_RECONNECT),
        KESTO_CODE(SM_CHANGESERVER),
        KESTO_CODE(SM_VERSIONERROR),
    };

    // Kept apart from the server list because both directions use the same numbers: 11 is CM_MOVE
    // here and SM_HIDE there. In one shared table the later entry would replace the earlier.
    constexpr TNamedCode kClientCodes[] = {
        KESTO_CODE(CM_CLOSE),
        KESTO_CODE(CM_GAMECONNECT),
        KESTO_CODE(CM_LOGON),
        KESTO_CODE(CM_CREATECHAR),
        KESTO_CODE(CM_DELETECHAR),
        KESTO_CODE(CM_SELECTCHAR),
        KESTO_CODE(CM_TURN),
        KESTO_CODE(CM_MOVE),
        KESTO_CODE(CM_SAY),
        KESTO_CODE(CM_HIT),
        KESTO_CODE(CM_FUNCTIONKEY),
        KESTO_CODE(CM_CLICK),
        KESTO_CODE(CM_DBLCLICK),
        KESTO_CODE(CM_DRAGDROP),
        KESTO_CODE(CM_SEARCH),
        KESTO_CODE(CM_SELECTCOUNT),
        KESTO_CODE(CM_CANCELEXCHANGE),
        KESTO_CODE(CM_KEEPALIVE),
        KESTO_CODE(CM_WINDOWCONFIRM),
        KESTO_CODE(CM_MAPFILEREPORT),
        KESTO_CODE(CM_GUILDMAGIC),
        KESTO_CODE(CM_CHECKREPLY),
        KESTO_CODE(CM_MINIMAP),
        KESTO_CODE(CM_KEYSLOT),
        KESTO_CODE(CM_PASSWORD),
        KESTO_CODE(CM_COMMAND),
        KESTO_CODE(CM_MOUSEDOWN),
        KESTO_CODE(CM_NPCCOMMAND),
        KESTO_CODE(CM_SKILLWINDOW),
        KESTO_CODE(CM_SKILLMAKE),
        KESTO_CODE(CM_SKILLMAKE2),
        KESTO_CODE(CM_INFOREPLY),
        KESTO_CODE(CM_TRADE),
        KESTO_CODE(CM_MARKETCOUNT),
        KESTO_CODE(CM_PRINTSCREEN),
        KESTO_CODE(CM_MAGICLEVELUP),
        KESTO_CODE(CM_MAKEITEM),
        KESTO_CODE(CM_ITEMRESERVED),
        KESTO_CODE(CM_ITEMLOCK),
        KESTO_CODE(CM_ITEMUNLOCK),
        KESTO_CODE(CM_CONFIRMANSWER1),
        KESTO_CODE(CM_INPUTANSWER1),
        KESTO_CODE(CM_CONFIRMANSWER2),
        KESTO_CODE(CM_CONFIRMANSWER3),
        KESTO_CODE(CM_DEPOSITORYPAGE),
        KESTO_CODE(CM_INPUTANSWER2),
        KESTO_CODE(CM_INPUTANSWER3),
        KESTO_CODE(CM_CONFIRMANSWER4),
        KESTO_CODE(CM_CONFIRMANSWER5),
        KESTO_CODE(CM_CONFIRMANSWER6),
        KESTO_CODE(CM_CONFIRMANSWER7),
        KESTO_CODE(CM_CONFIRMANSWER8),
    };

#undef KESTO_CODE

    // Turns a list of pairs into a table indexed by code, so that a lookup is one array read
    // instead of a search. N is deduced from the list, so adding an entry needs no count to be
    // updated.
    template <size_t N> constexpr TNameTable MakeTable(const TNamedCode (&codes)[N])
    {
        // The empty braces start all 256 names as empty views. Numbers without an entry keep that
        // value, which is how server code 14 ends up with an empty name.
        TNameTable table {};
        // SM_MOVE, for example, stores its name at index 13. Two entries with the same number
        // raise no error: the later one overwrites the earlier.
        for (const auto& entry : codes)
            table[entry.Code] = entry.Name;
        return table;
    }

    // Being constexpr, the table is computed during compilation. It is therefore ready before any
    // static initializer runs, and nothing writes to it afterwards, so threads can read it without
    // a lock.
    constexpr TNameTable kServerNames = MakeTable(kServerCodes);
    // The same index means something else here than in kServerNames: 12 gives CM_SAY here and
    // SM_SAYUSER there.
    constexpr TNameTable kClientNames = MakeTable(kClientCodes);

} // namespace

// Needs no range check, since the parameter type covers exactly the table's indices.
// FormatServerMessage hands this function itself to FormatVariant, so a change of signature
// reaches that call too.
std::string_view ServerMessageName(uint8_t code) { return kServerNames[code]; }

// A code does not show its direction, so the caller must already know that the message came from a
// client.
std::string_view ClientMessageName(uint8_t code) { return kClientNames[code]; }

} // namespace kesto
