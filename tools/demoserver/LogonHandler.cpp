// The demo server's logon and character selection.
#include "tools/demoserver/LogonHandler.h"

#include "platform/Big5.h"
#include "tools/demoserver/DemoRealm.h"
#include "tools/demoserver/ServerTexts.h"

#include <optional>
#include <utility>

namespace kesto {

namespace {

    // Takes one client from its first message to the map. Handle checks a message's size and
    // passes it to Dispatch, which picks a handler by the record's type and by FPhase. The phase
    // only moves forward: a logon leads from Logon to Selection, and choosing a character leads to
    // World, after which a well-formed message other than CM_CLOSE changes nothing. FAccount is
    // set together with the Selection phase, so the character handlers can rely on it. Answers go
    // out through FSend, and the returned TVerdict tells the caller whether to keep the
    // connection.
    constexpr uint16_t kLogonWindow = 1;
    constexpr uint16_t kSelectionWindow = 3;

    /// The exact size of each message this handler reads.
    constexpr std::pair<uint8_t, size_t> kMessageSizes[] = {
        { CM_CLOSE, TCmEmpty::kSize },
        { CM_LOGON, TCmLogon::kSize },
        { CM_CREATECHAR, TCmCreateChar::kSize },
        { CM_DELETECHAR, TCmDeleteChar::kSize },
        { CM_SELECTCHAR, TCmSelectChar::kSize },
    };

    // Gives nothing for a code missing from the table, which Handle answers with Keep. A new
    // message needs an entry here as well as a branch in Dispatch, or it never gets there.
    std::optional<size_t> MessageSize(uint8_t code)
    {
        for (auto [known, size] : kMessageSizes)
            if (known == code)
                return size;
        return std::nullopt;
    }

    /// A list entry is "name:server"; the client sends it back whole (possibly cut to 18 bytes).
    std::string_view EntryName(std::string_view entry) { return entry.substr(0, entry.find(':')); }

    // Both callers test for Done first, so that case only completes the switch; it shares the
    // general failure text with WriteFailed.
    std::string_view StoreText(TStoreResult result)
    {
        switch (result) {
        case TStoreResult::NameTaken:
            return servertext::NameTaken;
        case TStoreResult::Full:
            return servertext::ListFull;
        case TStoreResult::NotFound:
            return servertext::NoSuchCharacter;
        case TStoreResult::WriteFailed:
        case TStoreResult::Done:
            break;
        }
        return servertext::StoreFailed;
    }

} // namespace

TLogonHandler::TLogonHandler(TDemoRealm& realm, TSend send, TEnter enter)
    : FRealm(realm)
    , FSend(std::move(send))
    , FEnter(std::move(enter))
{
}

TLogonHandler::~TLogonHandler()
{
    // The account is claimed exactly when the phase has left Logon, so a client that never got in
    // releases nothing.
    if (FPhase != TPhase::Logon)
        FRealm.ReleaseAccount(FAccount);
}

TVerdict TLogonHandler::Handle(std::span<const uint8_t> message)
{
    // The message must hold at least its code byte, which is read here before any size is known.
    auto size = MessageSize(message[0]);
    if (!size)
        return TVerdict::Keep;
    if (message.size() != *size) {
        FDropReason = "a message of the wrong size";
        return TVerdict::Drop;
    }
    return Dispatch(message);
}

TVerdict TLogonHandler::Dispatch(std::span<const uint8_t> message)
{
    if (message[0] == CM_CLOSE)
        return TVerdict::Close;
    auto record = ReadClientMessage(message);
    // A logon repeated during Selection fails this test, passes the phase check below and matches
    // none of the branches, so it is ignored.
    if (auto* logon = std::get_if<TCmLogon>(&record); logon && FPhase == TPhase::Logon)
        return OnLogon(*logon);
    if (FPhase != TPhase::Selection)
        return TVerdict::Keep;
    if (auto* create = std::get_if<TCmCreateChar>(&record))
        OnCreate(*create);
    else if (auto* remove = std::get_if<TCmDeleteChar>(&record))
        OnDelete(*remove);
    else if (auto* select = std::get_if<TCmSelectChar>(&record))
        OnSelect(*select);
    return TVerdict::Keep;
}

void TLogonHandler::Say(uint16_t window, std::string_view text)
{
    FSend(TSmLogonMessage { .Code = SM_LOGONMESSAGE, .Window = window, .Text = Utf8ToBig5(text) });
}

// ---- Logon ------------------------------------------------------------------------------------------

TVerdict TLogonHandler::OnLogon(const TCmLogon& logon)
{
    if (!TAccountStore::IsValidName(logon.Account))
        return RefuseLogon(servertext::BadAccount);
    TAccountStore& store = FRealm.Accounts();
    if (const TAccount* account = store.Find(logon.Account)) {
        if (VerifyPassword(account->Password, logon.Password))
            return LogOn(account->Name, false);
        // Counts over the whole connection, whichever accounts were tried. With kMaxFailedLogons
        // at 3, the first two wrong passwords leave the client connected and the third closes.
        ++FFailedLogons;
        FRealm.Report("account " + account->Name + ": wrong password");
        if (FFailedLogons < kMaxFailedLogons)
            return RefuseLogon(servertext::WrongPassword);
        Say(kLogonWindow, servertext::TooManyFailures);
        return TVerdict::Close;
    }
    // Only a new account needs the minimum: a name not found above is about to be created with
    // this password. Three bytes are refused, four pass.
    if (logon.Password.size() < kMinPasswordBytes)
        return RefuseLogon(servertext::ShortPassword);
    TStoreResult created = store.CreateAccount(
        logon.Account, HashPassword(logon.Password, FRealm.Settings().PasswordIterations));
    if (created == TStoreResult::Full)
        return RefuseLogon(servertext::ServerFull);
    if (created != TStoreResult::Done)
        return RefuseLogon(servertext::StoreFailed);
    FRealm.Report("account " + logon.Account + ": created");
    return LogOn(logon.Account, true);
}

TVerdict TLogonHandler::RefuseLogon(std::string_view text)
{
    Say(kLogonWindow, text);
    return TVerdict::Keep;
}

TVerdict TLogonHandler::LogOn(const std::string& account, bool created)
{
    // The claim comes before any state changes: if it fails, the phase stays Logon, the destructor
    // releases nothing and the client may try again.
    if (!FRealm.ClaimAccount(account))
        return RefuseLogon(servertext::AccountInUse);
    FAccount = account;
    FPhase = TPhase::Selection;
    FRealm.Report("account " + account + ": logged on");
    SendCharList();
    FSend(TSmShowWindow { .Code = SM_SHOWWINDOW, .Window = kLogonWindow, .Show = 0 });
    FSend(TSmShowWindow { .Code = SM_SHOWWINDOW, .Window = kSelectionWindow, .Show = 1 });
    if (created)
        Say(kSelectionWindow, servertext::AccountCreated);
    return TVerdict::Keep;
}

// ---- Character selection ----------------------------------------------------------------------------

void TLogonHandler::SendCharList()
{
    // Characters Ann and Bo on a server named South give "Ann:South,Bo:South"; an account without
    // characters gives an empty text. Relies on the logged-on account being in the store.
    std::string text;
    for (const TCharacter& character : FRealm.Accounts().Find(FAccount)->Characters)
        text += (text.empty() ? "" : ",") + character.Name + ":" + FRealm.Settings().ServerName;
    FSend(TSmText1 { .Code = SM_CHARLIST, .Text = text });
}

void TLogonHandler::OnCreate(const TCmCreateChar& create)
{
    if (!TAccountStore::IsValidName(create.Name)) {
        // A name of one byte or none is told apart; whatever else IsValidName refuses gets the
        // same text.
        Say(kSelectionWindow, create.Name.size() < 2 ? servertext::NameTooShort : servertext::BadSymbols);
        return;
    }
    if (!TAccountStore::IsValidVillage(create.Village)) {
        Say(kSelectionWindow, servertext::BadSymbols);
        return;
    }
    TCharacter character {
        .Name = create.Name, .Sex = create.Sex != 0 ? uint8_t { 1 } : uint8_t { 0 }, .Village = create.Village
    };
    TStoreResult result = FRealm.Accounts().AddCharacter(FAccount, character);
    if (result != TStoreResult::Done) {
        Say(kSelectionWindow, StoreText(result));
        return;
    }
    SendCharList();
    Say(kSelectionWindow, servertext::CharacterCreated);
}

void TLogonHandler::OnDelete(const TCmDeleteChar& remove)
{
    TStoreResult result = FRealm.Accounts().DeleteCharacter(FAccount, EntryName(remove.Name));
    if (result != TStoreResult::Done) {
        Say(kSelectionWindow, StoreText(result));
        return;
    }
    SendCharList();
    Say(kSelectionWindow, servertext::CharacterDeleted);
}

void TLogonHandler::OnSelect(const TCmSelectChar& select)
{
    const TCharacter* character = FRealm.Accounts().FindCharacter(FAccount, EntryName(select.Name));
    if (character == nullptr) {
        Say(kSelectionWindow, servertext::NoSuchCharacter);
        return;
    }
    // From here on Dispatch ignores create, delete and select, so this handler cannot remove the
    // character being played. The phase is set before FEnter runs.
    FPhase = TPhase::World;
    FSend(TSmShowWindow { .Code = SM_SHOWWINDOW, .Window = kSelectionWindow, .Show = 0 });
    FRealm.Report(
        "account " + FAccount + ": " + character->Name + " entered " + FRealm.Settings().Map.MapFile);
    FEnter(*character);
}

} // namespace kesto
