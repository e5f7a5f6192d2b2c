// Building, decoding and trace lines of client messages.
#include "net/uClientMsg.h"

#include "net/RecordVariant.h"

namespace kesto {

// Decodes client messages into typed records, and turns records back into bytes or a trace line.
// The first byte of a message selects the record type in ReadClientMessage; ReadRecord fills that
// record, which then converts to TClientRecord on return. An empty message or an unlisted code
// becomes std::monostate. FormatClientMessage decodes first and then formats the result, so it
// depends on the same switch.
TClientRecord::TClientRecord(const TClientRecord& other) = default;
TClientRecord::TClientRecord(TClientRecord&& other) noexcept = default;
TClientRecord& TClientRecord::operator=(const TClientRecord& other) = default;
TClientRecord& TClientRecord::operator=(TClientRecord&& other) noexcept = default;
TClientRecord::~TClientRecord() = default;

bool TClientRecord::operator==(const TClientRecord& other) const
{
    // The casts select std::variant's own comparison; comparing the objects as TClientRecord would
    // call this operator again without end.
    return static_cast<const variant&>(*this) == static_cast<const variant&>(other);
}

std::vector<uint8_t> BuildClientMessage(const TClientRecord& record) { return BuildVariant(record); }

TClientRecord ReadClientMessage(std::span<const uint8_t> message)
{
    // Must come before message[0], since indexing an empty span is undefined.
    if (message.empty())
        return std::monostate {};
    switch (message[0]) {
    // Codes with the same layout share a record type. ReadRecord keeps the first byte in Code, so
    // these two remain distinguishable although both arrive as TCmEmpty.
    case CM_CLOSE:
    case CM_CANCELEXCHANGE:
        return ReadRecord<TCmEmpty>(message);
    case CM_GAMECONNECT:
        return ReadRecord<TCmGameConnect>(message);
    case CM_LOGON:
        return ReadRecord<TCmLogon>(message);
    case CM_CREATECHAR:
        return ReadRecord<TCmCreateChar>(message);
    case CM_DELETECHAR:
        return ReadRecord<TCmDeleteChar>(message);
    case CM_SELECTCHAR:
        return ReadRecord<TCmSelectChar>(message);
    case CM_TURN:
    case CM_FUNCTIONKEY:
    case CM_ITEMRESERVED:
    case CM_MINIMAP:
    case CM_SKILLWINDOW:
    case CM_SKILLMAKE:
    case CM_SKILLMAKE2:
    case CM_PRINTSCREEN:
        return ReadRecord<TCmWord>(message);
    case CM_MOVE:
        return ReadRecord<TCmMove>(message);
    case CM_HIT:
        return ReadRecord<TCmHit>(message);
    case CM_CLICK:
    case CM_DBLCLICK:
    case CM_MOUSEDOWN:
        return ReadRecord<TCmClick>(message);
    case CM_DRAGDROP:
        return ReadRecord<TCmDragDrop>(message);
    case CM_KEEPALIVE:
        return ReadRecord<TCmKeepAlive>(message);
    case CM_CHECKREPLY:
        return ReadRecord<TCmCheckReply>(message);
    case CM_MAPFILEREPORT:
        return ReadRecord<TCmMapFileReport>(message);
    case CM_INFOREPLY:
        return ReadRecord<TCmInfoReply>(message);
    case CM_SAY:
    case CM_COMMAND:
    case CM_NPCCOMMAND:
    case CM_DEPOSITORYPAGE:
    // The numbered answers do not all share this layout: CM_INPUTANSWER2 and CM_CONFIRMANSWER1
    // have records of their own below.
    case CM_INPUTANSWER1:
    case CM_INPUTANSWER3:
    case CM_CONFIRMANSWER2:
    case CM_CONFIRMANSWER3:
    case CM_CONFIRMANSWER4:
    case CM_CONFIRMANSWER5:
    case CM_CONFIRMANSWER6:
    case CM_CONFIRMANSWER7:
    case CM_CONFIRMANSWER8:
        return ReadRecord<TCmText>(message);
    case CM_SEARCH:
        return ReadRecord<TCmSearch>(message);
    case CM_SELECTCOUNT:
        return ReadRecord<TCmSelectCount>(message);
    case CM_WINDOWCONFIRM:
        return ReadRecord<TCmWindowConfirm>(message);
    case CM_GUILDMAGIC:
        return ReadRecord<TCmGuildMagic>(message);
    case CM_KEYSLOT:
        return ReadRecord<TCmKeySlot>(message);
    case CM_PASSWORD:
        return ReadRecord<TCmPassword>(message);
    case CM_TRADE:
        return ReadRecord<TCmTrade>(message);
    case CM_MARKETCOUNT:
        return ReadRecord<TCmMarketCount>(message);
    case CM_MAGICLEVELUP:
        return ReadRecord<TCmMagicLevelUp>(message);
    case CM_MAKEITEM:
        return ReadRecord<TCmMakeItem>(message);
    case CM_ITEMLOCK:
    case CM_ITEMUNLOCK:
        return ReadRecord<TCmItemSlot>(message);
    case CM_CONFIRMANSWER1:
        return ReadRecord<TCmConfirmAnswer1>(message);
    case CM_INPUTANSWER2:
        return ReadRecord<TCmInputAnswer2>(message);
    default:
        // A new message needs its own case or it ends here. A new record type must also join the
        // variant's list in the header, or the conversion on return does not compile.
        return std::monostate {};
    }
}

std::string FormatClientMessage(std::span<const uint8_t> message)
{
    // The raw bytes go along with the record because std::monostate holds neither the code nor the
    // size of the message.
    return FormatVariant(ReadClientMessage(message), ClientMessageName, "CM_?", message);
}

} // namespace kesto
