// The dialogs a player opens with chat commands, and their answers.
#include "tools/demoserver/DialogHandler.h"

#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/StrUtils.h"
#include "tools/demoserver/DemoRealm.h"
#include "tools/demoserver/LogonHandler.h"
#include "tools/demoserver/ServerTexts.h"

#include <iterator>

namespace kesto {

namespace {

    // Opens dialogs on a player's chat commands and answers what comes back from them. Each opener
    // notes what it asked before sending the question: the box id, an answer code or a password
    // kind. Answer sorts the reply by record type to the matching handler, which checks that note
    // and removes it, so a repeated reply finds nothing open. Results go back to the player as
    // chat lines through Tell.
    constexpr uint8_t kPasswordKinds = 4;
    constexpr uint8_t kChangePassword = 1;
    constexpr uint8_t kCheckPassword = 2;
    constexpr uint8_t kSetLock = 3;
    constexpr uint8_t kOpenLock = 4;

    /// The number typed after a command if it lies in 1..count, else 0.
    int32_t Choice(const std::string& argument, size_t count)
    {
        // Only plain digits count: with a count of 3, "2" gives 2, while "4", "+2" and "2x" give
        // 0. Testing for at least 1 first keeps a negative number from turning into a huge size_t.
        int32_t number = StrToIntSafe(argument);
        bool plain = !argument.empty() && argument.find_first_not_of("0123456789") == std::string::npos;
        return plain && number >= 1 && static_cast<size_t>(number) <= count ? number : 0;
    }

    /// The number of the question whose answer has `code`, or 0.
    template <size_t N> int32_t NumberOf(const std::array<TQuestionCodes, N>& questions, uint8_t code)
    {
        // Numbers start at 1, as the player types them, which leaves 0 free to mean "not found".
        for (size_t i = 0; i < N; ++i)
            if (questions[i].Answer == code)
                return static_cast<int32_t>(i + 1);
        return 0;
    }

} // namespace

TDialogHandler::TDialogHandler(TDemoRealm& realm, TSend send)
    : FRealm(realm)
    , FSend(std::move(send))
{
}

void TDialogHandler::Tell(const std::string& big5)
{
    FSend(TSmSay { .Color = TServerWorld::kInfoColor, .Text = big5 });
}

// ---- Opening ----------------------------------------------------------------------------------------

bool TDialogHandler::Open(const TPlayerLine& line)
{
    // A command with a bad number still returns true, because its opener has already answered with
    // the usage text.
    switch (line.Kind) {
    case TChatKind::Box:
        OpenBox();
        return true;
    case TChatKind::Confirm:
        OpenConfirm(Choice(line.Target, std::size(kConfirmCodes)));
        return true;
    case TChatKind::Input:
        OpenInput(Choice(line.Target, std::size(kInputCodes)));
        return true;
    case TChatKind::Password:
        OpenPassword(Choice(line.Target, kPasswordKinds));
        return true;
    default:
        return false;
    }
}

// Ids run from 1 to 255 and wrap without passing 0: 254 gives 255, and 255 gives 255 % 255 + 1 =
// 1.
void TDialogHandler::OpenBox()
{
    // A new id each time, so an answer to an older box is told apart.
    FLastBoxId = static_cast<uint8_t>(FLastBoxId % 255 + 1);
    FOpenBox = FLastBoxId;
    FSend(TSmShowSpecialWindow { .Kind = TSmShowSpecialWindow::kMessageBox,
        .SubKind = FLastBoxId,
        .Caption = Utf8ToBig5(servertext::BoxCaption),
        .Text = Utf8ToBig5(servertext::BoxText) });
}

void TDialogHandler::OpenConfirm(int32_t number)
{
    if (number == 0)
        return Tell(Utf8ToBig5(servertext::UsageConfirm));
    const TQuestionCodes& question = kConfirmCodes[number - 1];
    // A set holds each code once, so asking the same question twice still allows one answer only.
    FOpenAnswers.insert(question.Answer);
    std::string text = Utf8ToBig5(servertext::ConfirmBefore) + std::to_string(number)
        + Utf8ToBig5(servertext::ConfirmQuestion);
    // The first confirmation has a record of its own, with room for the mark that Answer looks
    // for; the others share the plain text record.
    if (question.Question == SM_CONFIRM1)
        FSend(TSmConfirm1 { .Text1 = std::to_string(number),
            .Text2 = kDemoMark,
            .Caption = Utf8ToBig5(servertext::ConfirmCaption),
            .Text = text });
    else
        FSend(TSmText20 { .Code = question.Question, .Text = text });
}

void TDialogHandler::OpenInput(int32_t number)
{
    if (number == 0)
        return Tell(Utf8ToBig5(servertext::UsageInput));
    const TQuestionCodes& question = kInputCodes[number - 1];
    FOpenAnswers.insert(question.Answer);
    if (question.Question == SM_INPUT2) {
        // The answer must bring this value back. Asking again draws a new one, so a reply to the
        // earlier request no longer fits.
        FInputValue = FRealm.RandomWord();
        FSend(TSmInput2 { .Value = FInputValue, .Title = Utf8ToBig5(servertext::InputTitle2) });
        return;
    }
    std::string_view title
        = question.Question == SM_INPUT1 ? servertext::InputTitle1 : servertext::InputTitle3;
    FSend(TSmText20 { .Code = question.Question, .Text = Utf8ToBig5(title) });
}

void TDialogHandler::OpenPassword(int32_t number)
{
    if (number == 0)
        return Tell(Utf8ToBig5(servertext::UsagePassword));
    auto kind = static_cast<uint8_t>(number);
    FOpenPasswordKinds.insert(kind);
    FSend(TSmPasswordWindow { .Kind = kind });
}

// ---- Answers ----------------------------------------------------------------------------------------

void TDialogHandler::Answer(const TClientRecord& answer)
{
    if (const auto* box = std::get_if<TCmWindowConfirm>(&answer))
        OnBox(*box);
    else if (const auto* first = std::get_if<TCmConfirmAnswer1>(&answer)) {
        // With another mark the answer belongs to a question this class did not ask.
        if (first->Text2 == kDemoMark)
            OnConfirm(CM_CONFIRMANSWER1, first->Refused == 0);
    } else if (const auto* text = std::get_if<TCmText>(&answer)) {
        // A text other than "yes" or "no" does not reach OnConfirm, so the confirmation stays
        // open. Text inputs carry no value of their own, so FInputValue is passed to satisfy the
        // comparison in OnInput.
        if (NumberOf(kConfirmCodes, text->Code) != 0 && (text->Text == "yes" || text->Text == "no"))
            OnConfirm(text->Code, text->Text == "yes");
        else if (NumberOf(kInputCodes, text->Code) != 0)
            OnInput(text->Code, FInputValue, text->Text);
    } else if (const auto* second = std::get_if<TCmInputAnswer2>(&answer))
        OnInput(CM_INPUTANSWER2, second->Value, second->Text);
    else if (const auto* password = std::get_if<TCmPassword>(&answer))
        OnPassword(*password);
}

void TDialogHandler::OnBox(const TCmWindowConfirm& answer)
{
    // An empty FOpenBox differs from every SubKind, so this also turns away answers when no box is
    // open.
    if (answer.Kind != TSmShowSpecialWindow::kMessageBox || answer.SubKind != FOpenBox)
        return;
    FOpenBox.reset();
    Tell(Utf8ToBig5(answer.Answer == 1 ? servertext::BoxOk : servertext::BoxCancel));
}

void TDialogHandler::OnConfirm(uint8_t answerCode, bool yes)
{
    // erase both tests and closes the question: it returns 0 when the code was not open.
    if (FOpenAnswers.erase(answerCode) == 0)
        return;
    Tell(Utf8ToBig5(servertext::ConfirmBefore) + std::to_string(NumberOf(kConfirmCodes, answerCode))
        + Utf8ToBig5(yes ? servertext::ConfirmYes : servertext::ConfirmNo));
}

void TDialogHandler::OnInput(uint8_t answerCode, uint32_t value, const std::string& text)
{
    // Tested before erasing, unlike in OnConfirm, so an answer with the wrong value leaves the
    // request open for the right one.
    if (!FOpenAnswers.contains(answerCode) || value != FInputValue)
        return;
    FOpenAnswers.erase(answerCode);
    std::string said = CleanLine(text);
    // The limit applies to the cleaned text; a longer one is reported as if it were empty.
    if (said.size() > kMaxChatBytes)
        said.clear();
    Tell(said.empty() ? Utf8ToBig5(servertext::InputEmpty) : Utf8ToBig5(servertext::InputAnswered) + said);
}

void TDialogHandler::OnPassword(const TCmPassword& answer)
{
    // The window counts as used even if the pause below refuses the answer, so the player has to
    // open it again.
    if (FOpenPasswordKinds.erase(answer.Kind) == 0)
        return;
    uint32_t now = FRealm.Clock().Milliseconds();
    // Unsigned subtraction survives the clock's wrap: from 4294967000 to 704 it gives 1000, which
    // is still within the 2000 ms pause. The first answer has no earlier time and passes.
    if (FLastPasswordMs && now - *FLastPasswordMs < kPasswordPauseMs)
        return Tell(Utf8ToBig5(servertext::PasswordPause));
    // Set before the length check, so a password that is too short starts the pause as well, while
    // an answer refused above does not prolong it.
    FLastPasswordMs = now;
    const std::string& password = answer.Password;
    bool setting = answer.Kind == kChangePassword || answer.Kind == kSetLock;
    // Only new passwords have a minimum length; the checking kinds compare whatever was typed.
    if (setting && password.size() < TLogonHandler::kMinPasswordBytes)
        return Tell(Utf8ToBig5(servertext::ShortPassword));
    TAccountStore& store = FRealm.Accounts();
    const TAccount* account = store.Find(FAccount);
    uint32_t iterations = FRealm.Settings().PasswordIterations;
    switch (answer.Kind) {
    case kChangePassword:
        if (store.ChangePassword(FAccount, HashPassword(password, iterations)) != TStoreResult::Done)
            return Tell(Utf8ToBig5(servertext::StoreFailed));
        FRealm.Report("account " + FAccount + ": password changed");
        return Tell(Utf8ToBig5(servertext::PasswordChanged));
    case kCheckPassword:
        // An account that is not found gets the same reply as a wrong password.
        return Tell(Utf8ToBig5(account != nullptr && VerifyPassword(account->Password, password)
                ? servertext::PasswordRight
                : servertext::WrongPassword));
    case kSetLock:
        FLock = HashPassword(password, iterations);
        return Tell(Utf8ToBig5(servertext::LockSet));
    case kOpenLock:
        if (!FLock)
            return Tell(Utf8ToBig5(servertext::NoLock));
        // A wrong password leaves the lock in place; the right one removes it, so opening once
        // more reports that there is no lock.
        if (!VerifyPassword(*FLock, password))
            return Tell(Utf8ToBig5(servertext::WrongPassword));
        FLock.reset();
        return Tell(Utf8ToBig5(servertext::Unlocked));
    default:
        return;
    }
}

} // namespace kesto
