// Decoding of server messages into their records, and their trace lines.
#include "net/uServerMsg.h"

#include "net/RecordVariant.h"

namespace kesto {

// Decodes a server message by its first byte, builds one from a record, and formats one as a trace
// line. ReadServerMessage picks the record type for the code and lets ReadRecord fill it from the
// whole message, code byte included. Several codes share a record type where their fields are the
// same. FormatServerMessage decodes through the same switch, so the trace shows what other callers
// of ReadServerMessage get.
TServerRecord ReadServerMessage(std::span<const uint8_t> message)
{
    // Must come before the switch, which reads byte 0. An empty message yields the monostate
    // alternative instead of a record.
    if (message.empty())
        return std::monostate {};
    switch (message[0]) {
    case SM_SHOWWINDOW:
        return ReadRecord<TSmShowWindow>(message);
    case SM_LOGONMESSAGE:
        return ReadRecord<TSmLogonMessage>(message);
    case SM_RECONNECT:
        return ReadRecord<TSmReconnect>(message);
    case SM_CHANGESERVER:
        return ReadRecord<TSmChangeServer>(message);
    case SM_VERSIONERROR:
        return ReadRecord<TSmVersionError>(message);
    // These five codes differ in meaning but not in layout. Giving one of them an extra field
    // means moving it to a record of its own, or the other four would change with it.
    case SM_CHARLIST:
    case SM_USEDMAGICNAMES:
    case SM_USEDMAGIC:
    case SM_NOTICE:
    case SM_SCREENCAPTURE:
        return ReadRecord<TSmText1>(message);
    case SM_FORCECLOSE:
    case SM_SOUNDBASE:
        return ReadRecord<TSmText3>(message);
    // Codes that are read without any fields still get a record, so they stay distinct from the
    // monostate of an empty message.
    case SM_QUERYINFO:
    case SM_HIDEEXCHANGE:
        return ReadRecord<TSmNoFields>(message);
    case SM_NEWMAP:
        return ReadRecord<TSmNewMap>(message);
    case SM_SHOW:
        return ReadRecord<TSmShow>(message);
    case SM_HIDE:
    case SM_HIDEITEM:
    case SM_HIDEDYNAMICOBJECT:
        return ReadRecord<TSmHide>(message);
    case SM_SAYUSER:
    case SM_SAYBUBBLE:
        return ReadRecord<TSmSayUser>(message);
    // A move, a turn and both position codes are decoded alike, so code that handles a TSmMove
    // needs the message code to tell them apart.
    case SM_MOVE:
    case SM_TURN:
    case SM_SETPOSITION:
    case SM_SETPOSITION2:
        return ReadRecord<TSmMove>(message);
    case SM_CHANGEFEATURE:
        return ReadRecord<TSmChangeFeature>(message);
    case SM_ACTION:
        return ReadRecord<TSmAction>(message);
    case SM_STRUCTED:
        return ReadRecord<TSmStructed>(message);
    case SM_SHOWITEM:
        return ReadRecord<TSmShowItem>(message);
    case SM_MOVINGMAGIC:
        return ReadRecord<TSmMovingMagic>(message);
    case SM_CHANGENAME:
        return ReadRecord<TSmChangeName>(message);
    case SM_SHOWDYNAMICOBJECT:
        return ReadRecord<TSmShowDynamicObject>(message);
    case SM_CHANGESTATE:
        return ReadRecord<TSmChangeState>(message);
    case SM_EFFECT:
        return ReadRecord<TSmEffect>(message);
    case SM_SELFSTATE:
        return ReadRecord<TSmSelfState>(message);
    case SM_ATTACKLOCK:
        return ReadRecord<TSmAttackLock>(message);
    case SM_MAPLABELS:
        return ReadRecord<TSmMapLabels>(message);
    // Not grouped with SM_SAYUSER and SM_SAYBUBBLE above: despite the similar name it has its own
    // record.
    case SM_SAY:
        return ReadRecord<TSmSay>(message);
    case SM_ATTRIBBASE:
        return ReadRecord<TSmAttribBase>(message);
    case SM_ATTRIBLIFE:
        return ReadRecord<TSmAttribLife>(message);
    case SM_WHISPER:
        return ReadRecord<TSmWhisper>(message);
    case SM_HAVEITEM:
        return ReadRecord<TSmHaveItem>(message);
    case SM_HAVEMAGIC:
    case SM_HAVEMAGIC2:
    case SM_HAVEMAGIC3:
    case SM_HAVEMAGIC4:
    case SM_HAVEMAGIC5:
        return ReadRecord<TSmHaveMagic>(message);
    case SM_SLOTTEXT:
        return ReadRecord<TSmSlotText>(message);
    case SM_ATTRIBVALUES:
        return ReadRecord<TSmAttribValues>(message);
    case SM_MAGICPOINT:
        return ReadRecord<TSmMagicPoint>(message);
    case SM_FUNCTIONKEYS:
        return ReadRecord<TSmFunctionKeys>(message);
    case SM_GUILDENERGY:
        return ReadRecord<TSmGuildEnergy>(message);
    case SM_ENERGY:
        return ReadRecord<TSmEnergy>(message);
    case SM_WEATHER:
        return ReadRecord<TSmWeather>(message);
    case SM_SHAKE:
        return ReadRecord<TSmShake>(message);
    case SM_SOUNDEFFECT:
        return ReadRecord<TSmSoundEffect>(message);
    case SM_CHECK:
        return ReadRecord<TSmCheck>(message);
    case SM_CHECKMAPFILE:
        return ReadRecord<TSmCheckMapFile>(message);
    case SM_SEARCHRESULT:
        return ReadRecord<TSmSearchResult>(message);
    case SM_HIDESPECIALWINDOW:
        return ReadRecord<TSmHideSpecialWindow>(message);
    // Takes every code without a case above, both known ones such as SM_CONFIRM1 or SM_TRADE1 and
    // numbers that have no constant. A new code lands here until it gets a case.
    default:
        return ReadWindowMessage(message);
    }
}

// The record is the only input. Its type alone cannot identify the message, since SM_MOVE and
// SM_TURN both use TSmMove.
std::vector<uint8_t> BuildServerMessage(const TServerRecord& record) { return BuildVariant(record); }

std::string FormatServerMessage(std::span<const uint8_t> message)
{
    // Passes the raw message along with the decoded record, plus the name lookup, which returns an
    // empty view for a number without a name.
    return FormatVariant(ReadServerMessage(message), ServerMessageName, "SM_?", message);
}

} // namespace kesto
