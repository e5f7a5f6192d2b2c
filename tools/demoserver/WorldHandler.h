// TWorldHandler: one client's play on the demo map, from entering it to leaving.
#pragma once

#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "tools/demoserver/ActionBudget.h"
#include "tools/demoserver/DialogHandler.h"
#include "tools/demoserver/LogonHandler.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

class TDemoRealm;
struct TCharacter;

/// Puts the selected character on the map (SM_NEWMAP, its SM_SHOW and one check challenge, then what
/// the world shows it) and turns its walking, chat, attacks, clicks, uses and drops into world actions.
/// Messages of its codes must have their exact sizes in every phase, directions must be 0..7, and a
/// step's check field must match the client's sending rules once the challenge is answered; a client
/// that breaks these is dropped. Actions beyond the client's action budget are ignored. The dialogs the
/// player opens by command, and their answers, are the player's own (TDialogHandler); a duel
/// challenge's answer and the duel lists' answers go to the world. Leaving the map is the destructor's
/// work.
class TWorldHandler {
public:
    using TSend = std::function<void(const TServerRecord&)>;

    TWorldHandler(TDemoRealm& realm, TSend send);
    ~TWorldHandler();
    TWorldHandler(const TWorldHandler&) = delete;
    TWorldHandler& operator=(const TWorldHandler&) = delete;

    /// The character of `account` enters the map.
    void Enter(const std::string& account, const TCharacter& character);
    /// One message, code first.
    TVerdict Handle(std::span<const uint8_t> message);
    std::string_view DropReason() const { return FDropReason; }

private:
    TVerdict Dispatch(std::span<const uint8_t> message);
    TVerdict OnCheckReply(std::span<const uint8_t> reply);
    /// A step beyond the action budget (`allowed` false) is refused like a blocked one.
    TVerdict OnMove(std::span<const uint8_t> message, bool allowed);
    /// The messages of a 16-bit value: turns, the skill window and its make button.
    TVerdict OnWord(const TCmWord& word);
    TVerdict OnTurn(const TCmWord& turn);
    /// Clicks and double clicks; mouse-down requests (item descriptions) get no answer yet.
    void OnClick(const TCmClick& click);
    void OnDrop(const TCmDragDrop& drop);
    void OnWindowConfirm(const TCmWindowConfirm& answer);
    void OnConfirmAnswer1(const TCmConfirmAnswer1& answer);
    TVerdict Drop(std::string_view reason);

    TDemoRealm& FRealm;
    TSend FSend;
    /// The player's id on the map; 0 before entering.
    uint32_t FId = 0;
    std::optional<TSmCheck> FChallenge;
    /// Steps stamped since the client's last check reply; unknown until the first one.
    std::optional<int32_t> FMoveCount;
    TActionBudget FBudget;
    TDialogHandler FDialogs;
    std::string_view FDropReason;
};

} // namespace kesto
