// TLogonHandler: one client's logon and character selection, from CM_LOGON to entering the map.
#pragma once

#include "net/uClientMsg.h"
#include "net/uServerMsg.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

class TDemoRealm;
struct TCharacter;

/// What the connection does after a message.
enum class TVerdict {
    Keep,
    /// Ends the connection once the answers are written.
    Close,
    /// Ends the connection at once: the client broke the protocol.
    Drop,
};

/// Logs on (creating the account on its first logon), lists, creates, deletes and selects characters
/// and hands the selected one to `enter`. Messages of these codes must have their exact sizes; other
/// codes, and messages that do not fit the current phase, are left alone.
class TLogonHandler {
public:
    using TSend = std::function<void(const TServerRecord&)>;
    using TEnter = std::function<void(const TCharacter&)>;

    /// Wrong passwords one connection may try before it is closed.
    static constexpr int kMaxFailedLogons = 3;
    static constexpr size_t kMinPasswordBytes = 4;

    TLogonHandler(TDemoRealm& realm, TSend send, TEnter enter);
    /// Lets the account log on again elsewhere.
    ~TLogonHandler();
    TLogonHandler(const TLogonHandler&) = delete;
    TLogonHandler& operator=(const TLogonHandler&) = delete;

    /// One message, code first.
    TVerdict Handle(std::span<const uint8_t> message);
    /// Why the last Drop was given.
    std::string_view DropReason() const { return FDropReason; }
    /// The account logged on; empty before.
    const std::string& Account() const { return FAccount; }

private:
    enum class TPhase { Logon, Selection, World };

    TVerdict Dispatch(std::span<const uint8_t> message);
    TVerdict OnLogon(const TCmLogon& logon);
    TVerdict LogOn(const std::string& account, bool created);
    TVerdict RefuseLogon(std::string_view text);
    void OnCreate(const TCmCreateChar& create);
    void OnDelete(const TCmDeleteChar& remove);
    void OnSelect(const TCmSelectChar& select);
    void SendCharList();
    void Say(uint16_t window, std::string_view text);

    TDemoRealm& FRealm;
    TSend FSend;
    TEnter FEnter;
    TPhase FPhase = TPhase::Logon;
    std::string FAccount;
    int FFailedLogons = 0;
    std::string_view FDropReason;
};

} // namespace kesto
