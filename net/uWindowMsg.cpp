// Decoding of the window codes of the server messages.
#include "net/uWindowMsg.h"

#include "net/uMessageLayout.h"
#include "net/uServerMsg.h"

namespace kesto {

namespace {

    // Turns the message of a window code into the record that holds its fields. ReadWindowMessage
    // picks the record type from byte 0 alone, except for SM_SHOWSPECIALWINDOW, which it hands to
    // ReadSpecialWindow to choose by the kind in byte 1. ReadRecord then decodes the whole
    // message, code byte included, and the result converts to TServerRecord. No state is kept
    // between calls.
    TServerRecord ReadSpecialWindow(std::span<const uint8_t> message)
    {
        uint8_t kind = TMessageReader(message).Byte(1);
        // The kind must be known before decoding, because the layouts differ: offset 3 starts the
        // text of a duel list but the caption of the other windows. Both bounds are included, so
        // 22 is a duel list and 23 is not.
        if (kind >= TSmDuelListWindow::kFirstKind && kind <= TSmDuelListWindow::kLastKind)
            return ReadRecord<TSmDuelListWindow>(message);
        return ReadRecord<TSmShowSpecialWindow>(message);
    }

} // namespace

TServerRecord ReadWindowMessage(std::span<const uint8_t> message)
{
    // Reading message[0] of an empty span is undefined, so this test must stay ahead of the
    // switch.
    if (message.empty())
        return std::monostate {};
    switch (message[0]) {
    case SM_SHOWSPECIALWINDOW:
        return ReadSpecialWindow(message);
    case SM_DEPOSITORY:
    case SM_DEPOSITORY2:
        return ReadRecord<TSmDepository>(message);
    case SM_SHOWEXCHANGE:
        return ReadRecord<TSmShowExchange>(message);
    case SM_SHOWCOUNT:
        return ReadRecord<TSmShowCount>(message);
    case SM_BATTLE1:
        return ReadRecord<TSmBattle1>(message);
    case SM_BATTLE2:
    case SM_BATTLE3:
        return ReadRecord<TSmText3>(message);
    case SM_BATTLE4:
        return ReadRecord<TSmNoFields>(message);
    case SM_MINIMAP:
        return ReadRecord<TSmText1>(message);
    // These codes share one text record; SM_INPUT2 and SM_CONFIRM1 carry further fields and have
    // their own cases below.
    case SM_NPCTRADE1:
    case SM_INPUT1:
    case SM_INPUT3:
    case SM_CONFIRM2:
    case SM_CONFIRM3:
    case SM_CONFIRM4:
    case SM_CONFIRM5:
    case SM_CONFIRM6:
    case SM_CONFIRM7:
    case SM_CONFIRM8:
        return ReadRecord<TSmText20>(message);
    case SM_HELP:
        return ReadRecord<TSmHelp>(message);
    case SM_NPCTRADE2:
        return ReadRecord<TSmNpcTrade2>(message);
    case SM_NPCTRADE3:
        return ReadRecord<TSmNpcTrade3>(message);
    case SM_NPCTRADE4:
        return ReadRecord<TSmNpcTrade4>(message);
    case SM_SKILL1:
        return ReadRecord<TSmSkill1>(message);
    case SM_SKILL2:
        return ReadRecord<TSmSkill2>(message);
    case SM_SKILL3:
        return ReadRecord<TSmSkill3>(message);
    case SM_TRADE1:
        return ReadRecord<TSmTrade1>(message);
    case SM_TRADE2:
        return ReadRecord<TSmTrade2>(message);
    case SM_TRADE3:
        return ReadRecord<TSmTrade3>(message);
    case SM_TRADE4:
        return ReadRecord<TSmTrade4>(message);
    case SM_BESTMAGIC1:
    case SM_BESTMAGIC2:
        return ReadRecord<TSmBestMagic>(message);
    case SM_SPECIALMAGIC:
        return ReadRecord<TSmSpecialMagic>(message);
    case SM_ITEMHELP:
        return ReadRecord<TSmItemHelp>(message);
    case SM_ITEMHELP2:
        return ReadRecord<TSmItemHelp2>(message);
    case SM_PASSWORDWINDOW:
        return ReadRecord<TSmPasswordWindow>(message);
    case SM_CHARATTRIB:
        return ReadRecord<TSmCharAttrib>(message);
    case SM_TEAMMEMBER:
        return ReadRecord<TSmTeamMember>(message);
    case SM_INPUT2:
        return ReadRecord<TSmInput2>(message);
    case SM_CONFIRM1:
        return ReadRecord<TSmConfirm1>(message);
    case SM_GUILDINFO:
        return ReadRecord<TSmGuildInfo>(message);
    // SM_SEARCHRESULT and SM_HIDESPECIALWINDOW also end here, although their records are declared
    // in uWindowMsg.h.
    default:
        return std::monostate {};
    }
}

} // namespace kesto
