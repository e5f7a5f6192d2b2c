// TDialogHandler: the dialogs one player opens with a chat command, and their answers.
#pragma once

#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "tools/demoserver/PasswordHash.h"
#include "tools/demoserver/PlayerLine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace kesto {

class TDemoRealm;

/// "@box" opens a message box, "@confirm N" confirmation N (SM_CONFIRM1 .. SM_CONFIRM8), "@input N" input
/// request N (SM_INPUT1 .. SM_INPUT3), "@password N" the password window of kind N. Only an answer to
/// a question still open counts, once; the server says in the chat what was answered, never the
/// password. Password kinds: 1 changes the account's password, 2 checks it, 3 sets a lock password
/// for this session (kept only as a hash), 4 checks that lock password. Passwords are derived slowly,
/// so one answer is honoured every kPasswordPauseMs at most.
class TDialogHandler {
public:
    using TSend = std::function<void(const TServerRecord&)>;

    static constexpr uint32_t kPasswordPauseMs = 2000;
    /// Marks the SM_CONFIRM1 that "@confirm 1" opens; a duel challenge carries its own mark.
    static constexpr const char* kDemoMark = "demo";

    TDialogHandler(TDemoRealm& realm, TSend send);

    /// The account whose password kind 1 changes and kind 2 checks.
    void SetAccount(std::string account) { FAccount = std::move(account); }

    /// Opens the dialog a line asks for; false for lines that ask for none.
    bool Open(const TPlayerLine& line);
    /// Handles an answer: CM_WINDOWCONFIRM of the message box, CM_CONFIRMANSWER1 .. 8,
    /// CM_INPUTANSWER1 .. 3, CM_PASSWORD. Anything else, and answers to no open question, change nothing.
    void Answer(const TClientRecord& answer);

private:
    void OpenBox();
    void OpenConfirm(int32_t number);
    void OpenInput(int32_t number);
    void OpenPassword(int32_t number);
    void OnBox(const TCmWindowConfirm& answer);
    void OnConfirm(uint8_t answerCode, bool yes);
    void OnInput(uint8_t answerCode, uint32_t value, const std::string& text);
    void OnPassword(const TCmPassword& answer);
    void Tell(const std::string& big5);

    TDemoRealm& FRealm;
    TSend FSend;
    std::string FAccount;
    uint8_t FLastBoxId = 0;
    std::optional<uint8_t> FOpenBox;
    /// The answer codes of the open confirmations and input requests.
    std::set<uint8_t> FOpenAnswers;
    uint32_t FInputValue = 0;
    std::set<uint8_t> FOpenPasswordKinds;
    std::optional<uint32_t> FLastPasswordMs;
    std::optional<TPasswordHash> FLock;
};

} // namespace kesto
