// One client's play on the demo map.
#include "tools/demoserver/WorldHandler.h"

#include "net/SendRules.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "tools/demoserver/DemoRealm.h"
#include "tools/demoserver/ServerWorld.h"

#include <utility>
#include <vector>

namespace kesto {

namespace {

    // Turns one client's messages into calls on the shared world or on the player's own dialogs.
    // Enter has to run first: it obtains the id that later world calls carry and sends a check
    // challenge. Handle then tests each message's size, settles a challenge reply, charges the
    // action budget and passes the rest to OnMove or Dispatch. A broken rule leaves its text in
    // FDropReason and comes back as TVerdict::Drop, while a message that is merely refused or
    // ignored comes back as Keep.
    constexpr uint8_t kItemWindow = 1;
    constexpr uint8_t kMapWindow = 3;
    /// The character window's first martial-art page.
    constexpr uint8_t kArtWindow = 5;
    /// The NPC window's shop lists.
    constexpr uint8_t kShopWindow = 18;
    /// The help window's command that asks for the help index (F1), and its close button's.
    constexpr std::string_view kHelpOpen = "open";
    constexpr uint16_t kDirections = 8;
    constexpr size_t kMoveChecked = 11;
    // The field is four bytes long, so it fills bytes 7 to 10 and ends exactly where the checked
    // part ends.
    constexpr size_t kMoveCheckAt = 7;

    /// The exact size of each fixed-size message this handler reads.
    constexpr std::pair<uint8_t, size_t> kMessageSizes[] = {
        { CM_TURN, TCmWord::kSize },
        { CM_MOVE, TCmMove::kSize },
        { CM_HIT, TCmHit::kSize },
        { CM_CLICK, TCmClick::kSize },
        { CM_DBLCLICK, TCmClick::kSize },
        { CM_MOUSEDOWN, TCmClick::kSize },
        { CM_DRAGDROP, TCmDragDrop::kSize },
        { CM_CHECKREPLY, TCmCheckReply::kSize },
        { CM_WINDOWCONFIRM, TCmWindowConfirm::kSize },
        { CM_PASSWORD, TCmPassword::kSize },
        { CM_CONFIRMANSWER1, TCmConfirmAnswer1::kSize },
        { CM_SKILLWINDOW, TCmWord::kSize },
        { CM_SKILLMAKE, TCmWord::kSize },
        { CM_SKILLMAKE2, TCmWord::kSize },
        { CM_MAKEITEM, TCmMakeItem::kSize },
    };

    /// The messages that end in a word string, and where it begins.
    constexpr std::pair<uint8_t, size_t> kWordStringAt[] = {
        { CM_SAY, 1 },
        { CM_COMMAND, 1 },
        { CM_NPCCOMMAND, 1 },
        { CM_INPUTANSWER1, 1 },
        { CM_INPUTANSWER2, TCmInputAnswer2::kSize },
        { CM_INPUTANSWER3, 1 },
        { CM_CONFIRMANSWER2, 1 },
        { CM_CONFIRMANSWER3, 1 },
        { CM_CONFIRMANSWER4, 1 },
        { CM_CONFIRMANSWER5, 1 },
        { CM_CONFIRMANSWER6, 1 },
        { CM_CONFIRMANSWER7, 1 },
        { CM_CONFIRMANSWER8, 1 },
    };

    /// Whether the message has the size its code needs: nothing for codes this handler leaves alone.
    std::optional<bool> RightSize(std::span<const uint8_t> message)
    {
        // The length word counts only the text bytes. A CM_SAY with a 5-byte text must therefore
        // be 1 + 2 + 5 = 8 bytes long, and a byte more or less makes it the wrong size.
        for (auto [code, at] : kWordStringAt)
            if (code == message[0]) {
                TByteReader text(message);
                uint16_t length = text.U16At(at);
                return text.Ok() && message.size() == at + 2u + length;
            }
        for (auto [code, size] : kMessageSizes)
            if (code == message[0])
                return message.size() == size;
        // A code in neither table gives no answer instead of false, which lets Handle ignore it
        // and keep the client.
        return std::nullopt;
    }

    /// The check field the client's sending rules give the `count`-th step after a check reply: the
    /// value of the first 11 bytes with the count in the field, and every 6th step that value again
    /// over itself.
    uint32_t ExpectedMoveCheck(const TCheckTable& table, std::span<const uint8_t> move, int32_t count)
    {
        // The work is done on a copy because the field is overwritten below. The check value the
        // client sent is replaced by the count, so it has no influence on the result.
        std::vector<uint8_t> bytes(move.begin(), move.begin() + kMoveChecked);
        TByteWriter field(bytes);
        field.SetU32(kMoveCheckAt, static_cast<uint32_t>(count));
        uint32_t check = CheckCrc(table, bytes);
        // Counts start at 0, so counts 5, 11 and 17 take the second pass: (5 + 1) % 6 is 0, while
        // count 6 gives 1 and keeps the first value.
        if ((count + 1) % 6 == 0) {
            field.SetU32(kMoveCheckAt, check);
            check = CheckCrc(table, bytes);
        }
        return check;
    }

} // namespace

// The dialogs are built from the member FSend, not from the parameter, which has been moved from
// by then. This depends on FSend being declared before FDialogs in the class.
TWorldHandler::TWorldHandler(TDemoRealm& realm, TSend send)
    : FRealm(realm)
    , FSend(std::move(send))
    , FBudget(realm.Clock().Milliseconds())
    , FDialogs(realm, FSend)
{
}

TWorldHandler::~TWorldHandler()
{
    // An id of 0 means Enter never ran, so the world has no player to remove.
    if (FId != 0)
        FRealm.World().Leave(FId);
}

void TWorldHandler::Enter(const std::string& account, const TCharacter& character)
{
    FDialogs.SetAccount(account);
    TServerWorld& world = FRealm.World();
    const TDemoMap& map = FRealm.Settings().Map;
    // Admit goes first because the id, position, direction and feature in both messages below come
    // from its result. The world also receives FSend here, as its way to reach this client.
    auto arrival = world.Admit(character.Name, character.Sex, FSend);
    FId = arrival.Id;
    FSend(TSmNewMap { .Code = SM_NEWMAP,
        .MapFile = map.MapFile,
        .OwnName = character.Name,
        .OwnId = arrival.Id,
        .X = arrival.X,
        .Y = arrival.Y,
        .ObjectFile = map.ObjectFile,
        .TileFile = map.TileFile,
        .RoofFile = map.RoofFile });
    FSend(TSmShow { .Code = SM_SHOW,
        .Id = arrival.Id,
        .Direction = arrival.Direction,
        .X = arrival.X,
        .Y = arrival.Y,
        .Feature = arrival.Feature,
        .Name = character.Name });
    TSmCheck challenge { .Code = SM_CHECK, .Value1 = FRealm.RandomWord(), .Value5 = FRealm.RandomWord() };
    // Each byte keeps the low 8 bits of a fresh random word, so 0x1234 gives 0x34.
    for (uint8_t& b : challenge.Bytes)
        b = static_cast<uint8_t>(FRealm.RandomWord());
    // The challenge is stored because OnCheckReply compares the two words and recomputes the check
    // from exactly the bytes sent.
    FChallenge = challenge;
    FSend(challenge);
    // This comes last so that what the world shows the client follows its new map and its own
    // figure.
    world.Announce(FId);
}

TVerdict TWorldHandler::Handle(std::span<const uint8_t> message)
{
    // The size is tested before any record is read, so the handlers below can rely on it. The
    // message must hold at least its code byte.
    auto rightSize = RightSize(message);
    if (!rightSize)
        return TVerdict::Keep;
    if (!*rightSize)
        return Drop("a message of the wrong size");
    // The reply is settled ahead of the budget, so answering a challenge costs no action.
    if (message[0] == CM_CHECKREPLY)
        return OnCheckReply(message);
    if (FId == 0)
        return TVerdict::Keep;
    // Every message that gets this far asks the budget once, even one that leads to no action,
    // such as a mouse-down.
    bool allowed = FBudget.Take(FRealm.Clock().Milliseconds());
    // Every step is counted for its check field, also one beyond the budget.
    if (message[0] == CM_MOVE)
        return OnMove(message, allowed);
    return allowed ? Dispatch(message) : TVerdict::Keep;
}

TVerdict TWorldHandler::Drop(std::string_view reason)
{
    // Only a view is kept, so the text must outlive the handler. The callers here pass string
    // literals.
    FDropReason = reason;
    return TVerdict::Drop;
}

TVerdict TWorldHandler::Dispatch(std::span<const uint8_t> message)
{
    TServerWorld& world = FRealm.World();
    auto record = ReadClientMessage(message);
    // Word messages return directly because a turn can still drop the client. The other branches
    // have no verdict of their own and end in Keep.
    if (auto* word = std::get_if<TCmWord>(&record))
        return OnWord(*word);
    auto* text = std::get_if<TCmText>(&record);
    // Say, command and NPC command share TCmText with the dialog answers. Their codes must be
    // tested before the later branch that gives any remaining text to FDialogs.
    if (text != nullptr && text->Code == CM_SAY) {
        TPlayerLine line = ParsePlayerLine(text->Text);
        // The dialogs get the first look at a spoken line, and only a line they do not take
        // becomes chat.
        if (!FDialogs.Open(line))
            world.Chat(FId, line);
    } else if (text != nullptr && text->Code == CM_COMMAND) {
        // Help pages' commands other than F1's are only the close button's, which needs no answer.
        if (text->Text == kHelpOpen)
            FSend(TSmHelp { .Page = kHelpIndexPage });
    } else if (text != nullptr && text->Code == CM_NPCCOMMAND)
        world.NpcCommand(FId, text->Text);
    else if (auto* make = std::get_if<TCmMakeItem>(&record))
        world.FillBench(FId, *make);
    else if (auto* window = std::get_if<TCmWindowConfirm>(&record))
        OnWindowConfirm(*window);
    else if (auto* confirm = std::get_if<TCmConfirmAnswer1>(&record))
        OnConfirmAnswer1(*confirm);
    else if (std::holds_alternative<TCmText>(record) || std::holds_alternative<TCmInputAnswer2>(record)
        || std::holds_alternative<TCmPassword>(record))
        FDialogs.Answer(record);
    else if (auto* hit = std::get_if<TCmHit>(&record))
        world.Hit(FId, hit->TargetId);
    else if (auto* click = std::get_if<TCmClick>(&record))
        OnClick(*click);
    else if (auto* drop = std::get_if<TCmDragDrop>(&record))
        OnDrop(*drop);
    return TVerdict::Keep;
}

TVerdict TWorldHandler::OnCheckReply(std::span<const uint8_t> reply)
{
    // With no challenge open, as before Enter or after an earlier reply, the message is ignored
    // and the step count stays as it is.
    if (!FChallenge)
        return TVerdict::Keep;
    const TCheckTable& table = FRealm.Settings().Protocol.CheckTable;
    auto answer = std::get<TCmCheckReply>(ReadClientMessage(reply));
    // The reply must repeat both words, give the check of the challenge bytes and also carry a
    // correct check of its own first 17 bytes.
    bool sound = answer.Value1 == FChallenge->Value1 && answer.Value5 == FChallenge->Value5
        && answer.ChallengeCheck == CheckCrc(table, FChallenge->Bytes)
        && answer.ReplyCheck == CheckCrc(table, reply.first(17));
    // A challenge takes one answer, right or wrong, so it is cleared before the verdict.
    FChallenge.reset();
    if (!sound)
        return Drop("a wrong answer to the check challenge");
    // The client counts its steps from 0 again when it sends this reply.
    FMoveCount = 0;
    return TVerdict::Keep;
}

TVerdict TWorldHandler::OnMove(std::span<const uint8_t> message, bool allowed)
{
    auto move = std::get<TCmMove>(ReadClientMessage(message));
    if (move.Direction >= kDirections)
        return Drop("a step in no direction");
    TServerWorld& world = FRealm.World();
    if (!FMoveCount) {
        // Before the challenge is answered the step's check field cannot be known: refuse the step.
        world.SendPosition(FId);
        return TVerdict::Keep;
    }
    uint32_t expected = ExpectedMoveCheck(FRealm.Settings().Protocol.CheckTable, message, *FMoveCount);
    // The count rises before the world decides, so a blocked step uses up its number too: if step
    // 4 is refused, the next one is checked as step 5.
    ++*FMoveCount;
    if (move.Check != expected)
        return Drop("a step with a wrong check field");
    // Beyond the budget Move is not called at all. Either refusal sends the position, which puts
    // the client back where the world has it.
    if (!allowed || !world.Move(FId, static_cast<uint8_t>(move.Direction), move.X, move.Y))
        world.SendPosition(FId);
    return TVerdict::Keep;
}

TVerdict TWorldHandler::OnWord(const TCmWord& word)
{
    TServerWorld& world = FRealm.World();
    switch (word.Code) {
    case CM_TURN:
        return OnTurn(word);
    case CM_SKILLWINDOW:
        world.OpenBench(FId);
        break;
    case CM_SKILLMAKE:
    case CM_SKILLMAKE2:
        world.MakeAtBench(FId);
        break;
    default:
        break;
    }
    return TVerdict::Keep;
}

TVerdict TWorldHandler::OnTurn(const TCmWord& turn)
{
    // The full 16-bit value is tested before it is narrowed, since 256 would turn into direction 0
    // as a byte.
    if (turn.Value >= kDirections)
        return Drop("a turn to no direction");
    FRealm.World().Turn(FId, static_cast<uint8_t>(turn.Value));
    return TVerdict::Keep;
}

void TWorldHandler::OnClick(const TCmClick& click)
{
    TServerWorld& world = FRealm.World();
    // On the map a single and a double click have the same effect, and the target is found by Id.
    // Items and arts react only to the double click and are found by the slot in Value.
    if (click.Code == CM_CLICK && click.Window == kMapWindow)
        world.Click(FId, click.Id);
    if (click.Code != CM_DBLCLICK)
        return;
    if (click.Window == kItemWindow)
        world.UseItem(FId, click.Value);
    else if (click.Window == kArtWindow)
        world.ChooseArt(FId, click.Value);
    else if (click.Window == kMapWindow)
        world.Click(FId, click.Id);
}

void TWorldHandler::OnWindowConfirm(const TCmWindowConfirm& answer)
{
    // Every kind between the two ends counts as a list answer, so the list kinds must stay
    // consecutive and no dialog kind may fall among them.
    if (answer.Kind >= TServerWorld::kRankingList && answer.Kind <= TServerWorld::kFightList)
        FRealm.World().ListAnswer(FId, answer);
    else if (answer.Kind == kShopWindow)
        FRealm.World().CloseShop(FId);
    else
        FDialogs.Answer(answer);
}

void TWorldHandler::OnConfirmAnswer1(const TCmConfirmAnswer1& answer)
{
    // Text2 separates a duel answer from a dialog's. The last argument means accepted, so Refused
    // 0 passes true and any other value false.
    if (answer.Text2 == TServerWorld::kDuelMark)
        FRealm.World().AnswerChallenge(FId, answer.Text1, answer.Refused == 0);
    else
        FDialogs.Answer(answer);
}

void TWorldHandler::OnDrop(const TCmDragDrop& drop)
{
    TServerWorld& world = FRealm.World();
    // Two window pairs have a meaning of their own, picking up and striking with an art. Every
    // other pair goes to TradeDrop with the whole record.
    if (drop.SourceWindow == kMapWindow && drop.TargetWindow == kItemWindow)
        world.PickUp(FId, drop.SourceId);
    else if (drop.SourceWindow == kArtWindow && drop.TargetWindow == kMapWindow) {
        // The art is chosen before the blow, so that it is already the current one when Hit runs.
        world.ChooseArt(FId, drop.SourceSlot);
        world.Hit(FId, drop.TargetId);
    } else
        world.TradeDrop(FId, drop);
}

} // namespace kesto
