// The main window's server-message handlers. Process is the one place that shows which code goes where.
//
// Sections: dispatch; map and actors; status, chat, screen and sound; windows.
#include "shell/WorldMessages.h"

#include "forms/Control.h"
#include "ui/FLogOn.h"
#include "net/ServerMessageReceiver.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/StrUtils.h"
#include "res/AnsStringClass.h"
#include "shell/FMain.h"
#include "shell/GameViewInput.h"
#include "sound/SoundSystem.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "world/BackScrn.h"
#include "world/CharList.h"
#include "world/Geometry.h"
#include "world/MapEntry.h"
#include "world/MovingMagicClass.h"
#include "world/clmap.h"

#include <array>
#include <string>

namespace kesto {

using namespace literals;

namespace {

    // These names are each used both in a table below, which hands messages on, and in a
    // HideWindow call further down, so one constant keeps the two uses on the same window. A
    // window that only receives messages has its name written straight into its table.
    constexpr std::string_view kExchange = "FrmExchange";
    constexpr std::string_view kQuantity = "FrmQuantity";
    constexpr std::string_view kMiniMap = "FrmMiniMap";
    constexpr std::string_view kStorage = "FrmDepository";
    constexpr std::string_view kMessageBox = "FrmcMessageBox";
    constexpr std::string_view kGuildMagic = "FrmMuMagicOffer";
    constexpr std::string_view kDuelList = "FrmbatList";

    /// The windows each window code goes to, in the order they read it.
    constexpr std::array<std::string_view, 1> kToSearch = { "FrmSearch" };
    constexpr std::array<std::string_view, 1> kToExchange = { kExchange };
    constexpr std::array<std::string_view, 1> kToQuantity = { kQuantity };
    // All four windows get each SM_SHOWSPECIALWINDOW, because HandOn does not stop at the first
    // one that takes it; telling whose message it is falls to the windows. HideSpecialWindow
    // closes the same four, but there the kind is decoded in this class.
    constexpr std::array<std::string_view, 4> kToSpecialWindows
        = { kStorage, kDuelList, kMessageBox, kGuildMagic };
    constexpr std::array<std::string_view, 1> kToStorage = { kStorage };
    constexpr std::array<std::string_view, 1> kToMiniMap = { kMiniMap };
    constexpr std::array<std::string_view, 1> kToPassword = { "FrmPassEtc" };
    constexpr std::array<std::string_view, 1> kToHelp = { "frmHelp" };
    constexpr std::array<std::string_view, 1> kToNpcTrade = { "frmNPCTrade" };
    constexpr std::array<std::string_view, 1> kToSkill = { "frmSkill" };
    constexpr std::array<std::string_view, 1> kToItemHelp = { "frmItemHelp" };
    constexpr std::array<std::string_view, 2> kToTrade = { "frmTrade", "FrmMarketCount" };
    constexpr std::array<std::string_view, 1> kToBestMagic = { "frmBestMagic" };
    constexpr std::array<std::string_view, 1> kToSpecialMagic = { "frmSpecialMagic" };
    constexpr std::array<std::string_view, 1> kToCharAttrib = { "frmCharAttrib" };
    constexpr std::array<std::string_view, 1> kToTeamMember = { "frmTeamMember" };
    constexpr std::array<std::string_view, 1> kToInputDialog = { "frmInputDialog" };
    constexpr std::array<std::string_view, 1> kToConfirmDialog = { "frmConfirmDialog" };
    constexpr std::array<std::string_view, 1> kToGuildInfo = { "frmGuildInfo" };

    /// Local speech in the chat: (28, 28, 28) on no back colour.
    constexpr uint16_t kSpeechColor = 29596;

    /// The extra image library of SM_ACTION: "_" and the three digits, a second digit of 3 written as 2
    /// and one of 5 as 4; empty when the third digit is 0.
    std::string ActionLibraryName(const std::array<uint8_t, 3>& digits)
    {
        // Only the third digit decides whether there is a library: 1, 3, 0 gives the empty name
        // although the first two digits are set.
        if (digits[2] == 0)
            return {};
        // The digits are numbers, not characters, and only the second one is mapped: 1, 3, 2 gives
        // "_122.brv", 2, 5, 1 gives "_241.brv", and 3, 3, 5 gives "_325.brv" with its outer digits
        // untouched.
        uint8_t second = digits[1] == 3 ? 2 : digits[1] == 5 ? 4 : digits[1];
        return "_" + std::to_string(digits[0]) + std::to_string(second) + std::to_string(digits[2]) + ".brv";
    }

    /// The cells a dynamic object covers besides its own: the offset pairs up to the first (0, 0).
    TDynamicObjectShape ShapeOf(const TSmShowDynamicObject& message)
    {
        TDynamicObjectShape shape;
        // The count is tested before the offsets are read, so a message that fills every pair and
        // has no closing (0, 0) stops at kMaxCells instead of reading past the arrays.
        while (shape.Count < TDynamicObjectShape::kMaxCells) {
            uint8_t x = message.OffsetX[shape.Count];
            uint8_t y = message.OffsetY[shape.Count];
            // Both parts must be 0 to end the list. A pair such as (0, 1) is a covered cell like
            // any other.
            if (x == 0 && y == 0)
                break;
            // The message holds unsigned bytes, the shape signed ones, so a byte of 255 becomes
            // -1. The pairs (1, 0), (255, 0), (0, 0) give Count 2, with cells one to either side
            // of the object's own in X.
            shape.Offsets[shape.Count++] = { static_cast<int8_t>(x), static_cast<int8_t>(y) };
        }
        return shape;
    }

} // namespace

TWorldMessages::TWorldMessages(TFrmM& main)
    : FMain(main)
{
}

// ---- Dispatch ---------------------------------------------------------------------------------------

template <typename T>
void TWorldMessages::Handle(std::span<const uint8_t> message, void (TWorldMessages::*handler)(const T&))
{
    // T is deduced from the handler's parameter, so the handler's signature is what names the
    // expected record. When the decoded record holds another type, get_if gives null and the
    // message is dropped without a sign. A handler whose parameter type is changed must still
    // match what ReadServerMessage returns for its code.
    TServerRecord record = ReadServerMessage(message);
    if (const T* fields = std::get_if<T>(&record))
        (this->*handler)(*fields);
}

// The first byte picks one of two routes. Handle decodes the message into a record and calls a
// method of this class with it; HandOn passes the bytes on undecoded, and the windows read them
// themselves. A code without a case is ignored, so a new message does nothing until it is listed
// here.
void TWorldMessages::Process(std::span<const uint8_t> message)
{
    // message[0] below may not be read on an empty span.
    if (message.empty())
        return;
    switch (message[0]) {
    // Map and actors.
    case SM_NEWMAP:
        return Handle(message, &TWorldMessages::NewMap);
    case SM_SHOW:
        return Handle(message, &TWorldMessages::Show);
    case SM_HIDE:
        return Handle(message, &TWorldMessages::Hide);
    case SM_SAYUSER:
        return Handle(message, &TWorldMessages::SayUser);
    case SM_MOVE:
        return Handle(message, &TWorldMessages::Move);
    // These three codes arrive as the same record type as SM_MOVE, so this switch alone tells them
    // apart: SM_MOVE makes the actor walk to the cell, these make it stand there.
    case SM_TURN:
    case SM_SETPOSITION:
    case SM_SETPOSITION2:
        return Handle(message, &TWorldMessages::Stand);
    case SM_CHANGEFEATURE:
        return Handle(message, &TWorldMessages::ChangeFeature);
    case SM_ACTION:
        return Handle(message, &TWorldMessages::Action);
    case SM_STRUCTED:
        return Handle(message, &TWorldMessages::Structed);
    case SM_SHOWITEM:
        return Handle(message, &TWorldMessages::ShowItem);
    case SM_HIDEITEM:
        return Handle(message, &TWorldMessages::HideItem);
    case SM_MOVINGMAGIC:
        return Handle(message, &TWorldMessages::MovingMagic);
    case SM_SAYBUBBLE:
        return Handle(message, &TWorldMessages::SayBubble);
    case SM_CHANGENAME:
        return Handle(message, &TWorldMessages::ChangeName);
    case SM_SHOWDYNAMICOBJECT:
        return Handle(message, &TWorldMessages::ShowDynamicObject);
    case SM_HIDEDYNAMICOBJECT:
        return Handle(message, &TWorldMessages::HideDynamicObject);
    case SM_CHANGESTATE:
        return Handle(message, &TWorldMessages::ChangeState);
    case SM_EFFECT:
        return Handle(message, &TWorldMessages::Effect);
    case SM_SELFSTATE:
        return Handle(message, &TWorldMessages::SelfState);
    case SM_ATTACKLOCK:
        return Handle(message, &TWorldMessages::AttackLock);
    case SM_MAPLABELS:
        return Handle(message, &TWorldMessages::MapLabels);
    // Status, chat, screen and sound.
    case SM_SAY:
        return Handle(message, &TWorldMessages::Say);
    case SM_NOTICE:
        return Handle(message, &TWorldMessages::Notice);
    case SM_USEDMAGIC:
        return Handle(message, &TWorldMessages::UsedMagic);
    case SM_SCREENCAPTURE:
        return Handle(message, &TWorldMessages::ScreenCapture);
    case SM_FUNCTIONKEYS:
        return Handle(message, &TWorldMessages::FunctionKeys);
    case SM_GUILDENERGY:
        return Handle(message, &TWorldMessages::GuildEnergy);
    case SM_WEATHER:
        return Handle(message, &TWorldMessages::Weather);
    case SM_SHAKE:
        return Handle(message, &TWorldMessages::Shake);
    case SM_SOUNDBASE:
        return Handle(message, &TWorldMessages::SoundBase);
    case SM_SOUNDEFFECT:
        return Handle(message, &TWorldMessages::SoundEffect);
    case SM_CHECK:
        return Handle(message, &TWorldMessages::Check);
    case SM_CHECKMAPFILE:
        return Handle(message, &TWorldMessages::CheckMapFile);
    case SM_QUERYINFO:
        return Handle(message, &TWorldMessages::QueryInfo);
    // FIXME: SM_ENERGY and the duel codes SM_BATTLE1..4 wait for the energy and duel displays.
    // Windows: closed here, or handed on.
    case SM_HIDEEXCHANGE:
        return Handle(message, &TWorldMessages::HideExchange);
    case SM_HIDESPECIALWINDOW:
        return Handle(message, &TWorldMessages::HideSpecialWindow);
    case SM_SEARCHRESULT:
        return HandOn(message, kToSearch);
    case SM_SHOWEXCHANGE:
        return HandOn(message, kToExchange);
    case SM_SHOWCOUNT:
        return HandOn(message, kToQuantity);
    case SM_SHOWSPECIALWINDOW:
        return HandOn(message, kToSpecialWindows);
    case SM_DEPOSITORY:
    case SM_DEPOSITORY2:
        return HandOn(message, kToStorage);
    case SM_MINIMAP:
        return HandOn(message, kToMiniMap);
    case SM_PASSWORDWINDOW:
        return HandOn(message, kToPassword);
    case SM_HELP:
        return HandOn(message, kToHelp);
    case SM_NPCTRADE1:
    case SM_NPCTRADE2:
    case SM_NPCTRADE3:
    case SM_NPCTRADE4:
        return HandOn(message, kToNpcTrade);
    case SM_SKILL1:
    case SM_SKILL2:
    case SM_SKILL3:
        return HandOn(message, kToSkill);
    case SM_ITEMHELP:
    case SM_ITEMHELP2:
        return HandOn(message, kToItemHelp);
    case SM_TRADE1:
    case SM_TRADE2:
    case SM_TRADE3:
    case SM_TRADE4:
        return HandOn(message, kToTrade);
    case SM_BESTMAGIC1:
    case SM_BESTMAGIC2:
        return HandOn(message, kToBestMagic);
    case SM_SPECIALMAGIC:
        return HandOn(message, kToSpecialMagic);
    case SM_CHARATTRIB:
        return HandOn(message, kToCharAttrib);
    case SM_TEAMMEMBER:
        return HandOn(message, kToTeamMember);
    case SM_INPUT1:
    case SM_INPUT2:
    case SM_INPUT3:
        return HandOn(message, kToInputDialog);
    case SM_CONFIRM1:
    case SM_CONFIRM2:
    case SM_CONFIRM3:
    case SM_CONFIRM4:
    case SM_CONFIRM5:
    case SM_CONFIRM6:
    case SM_CONFIRM7:
    case SM_CONFIRM8:
        return HandOn(message, kToConfirmDialog);
    case SM_GUILDINFO:
        return HandOn(message, kToGuildInfo);
    default:
        return;
    }
}

// Taking a span lets tables of different lengths share this one method, which is why even a single
// window name is kept in an array.
void TWorldMessages::HandOn(std::span<const uint8_t> message, std::span<const std::string_view> windows)
{
    for (std::string_view name : windows) {
        // The cast gives null both when no window of that name is found and when the window does
        // not implement IServerMessageReceiver. Either way the name is skipped and the rest of the
        // table is still tried.
        if (auto* receiver = dynamic_cast<IServerMessageReceiver*>(FMain.FindToolWindow(name)))
            receiver->ProcessServerMessage(message);
    }
}

void TWorldMessages::HideWindow(std::string_view name)
{
    if (TForm* window = FMain.FindToolWindow(name))
        window->Hide();
}

// ---- Map and actors ---------------------------------------------------------------------------------

void TWorldMessages::NewMap(const TSmNewMap& message)
{
    // The list is emptied before the new map is entered, so that nothing shown on the old map can
    // be found by id on the new one. Messages that follow fill it again through Show, ShowItem and
    // ShowDynamicObject.
    FMain.CharList().Clear();
    // SelfState compares its id with this one, so both must go through the same cast. The other
    // handlers cast to int32_t in the same way before they look an id up in the character list.
    FMain.World().MyId = static_cast<int32_t>(message.OwnId);
    FMain.MyName = message.OwnName;
    EnterMap({ .Map = FMain.Map(),
                 .TileLib = FMain.TileLib(),
                 .ObjectLib = FMain.ObjectLib(),
                 .RoofLib = FMain.RoofLib(),
                 .BackScreen = FMain.BackScreen() },
        message);
    // FIXME: the log line "%d %s" of the own id and name, and the resets of the assistant's near-item
    // list and of the duel state, once the main window reaches the log and those objects exist.
    FMain.GameView().ResetWalk();
    // The mini map is fed by its own message, SM_MINIMAP, and not by this one, so a window left
    // open from the previous map is closed here.
    HideWindow(kMiniMap);
    if (TFrmBottom* bar = FMain.BottomBar()) {
        FMain.ShowToolWindow(*bar, false);
        bar->FocusChat();
    }
    // The steps above run for each SM_NEWMAP, those below for the first one only. The assistant
    // settings are loaded by the own name, so this part has to stay after MyName is set; later map
    // changes do not load them again.
    if (FMapEntered)
        return;
    FMapEntered = true;
    if (TFrmAttrib* character = FMain.CharacterWindow())
        character->LoadAssistantSettings(FMain.MyName);
}

void TWorldMessages::Show(const TSmShow& message)
{
    FMain.CharList().AddActor(message.Name, static_cast<int32_t>(message.Id), message.Feature, message.X,
        message.Y, message.Direction);
}

void TWorldMessages::Hide(const TSmHide& message)
{
    FMain.CharList().RemoveActor(static_cast<int32_t>(message.Id));
}

void TWorldMessages::SayUser(const TSmSayUser& message)
{
    std::string speaker;
    std::string said;
    // The text holds speaker and speech in one string, parted by a colon. It is split and joined
    // again to put a space before the colon: "A:hi" becomes "A :hi".
    SplitAtChar(message.Text, speaker, ':', said);
    std::string line = speaker + " :" + said;
    // The colour packs 28 into each of three five-bit fields: 28 * 1024 + 28 * 32 + 28 = 29596.
    FMain.Chat().AddChat(line, kSpeechColor, 0);
    TCharClass* actor = FMain.CharList().FindActor(static_cast<int32_t>(message.Id));
    // The ShowNormal filter is tested here for the speech over the actor only; the line has
    // already gone to the chat. An unknown speaker id also costs only this part, so the speech of
    // someone not in the list still reaches the chat.
    if (actor != nullptr && FMain.Chat().Filters().ShowNormal)
        actor->Say(line);
}

void TWorldMessages::Move(const TSmMove& message)
{
    if (TCharClass* actor = FMain.CharList().FindActor(static_cast<int32_t>(message.Id)))
        actor->Walk(message.Direction, message.X, message.Y);
}

void TWorldMessages::Stand(const TSmMove& message)
{
    if (TCharClass* actor = FMain.CharList().FindActor(static_cast<int32_t>(message.Id)))
        actor->Stand(message.Direction, message.X, message.Y);
}

void TWorldMessages::ChangeFeature(const TSmChangeFeature& message)
{
    TCharList& list = FMain.CharList();
    int32_t id = static_cast<int32_t>(message.Id);
    // The id may belong to an actor, an item or a dynamic object, and what it turns out to name
    // decides which values of the message are read. The lists are tried in this order and the
    // first match ends the search; ChangeName uses the same order. An id found in none of them
    // changes nothing.
    if (TCharClass* actor = list.FindActor(id)) {
        // FIXME: when the actor is the running assistant's target, the target is dropped and, if it died
        // (its new state is 3) while the own actor lives, the F2 key goes out (SendF2Key).
        actor->ChangeFeature(message.Feature);
        actor->SetTitle(message.Title);
    } else if (TItemClass* item = list.FindItem(id)) {
        list.ChangeItemImage(*item, message.ItemImage(), message.ItemColor());
    } else if (TDynamicObject* object = list.FindDynamicObject(id)) {
        // An effect number of 0 means that the object starts no effect.
        if (message.ObjectEffect() != 0)
            object->StartEffect(message.ObjectEffect(), message.ObjectEffectKind());
    }
}

void TWorldMessages::Action(const TSmAction& message)
{
    TCharClass* actor = FMain.CharList().FindActor(static_cast<int32_t>(message.Id));
    if (actor == nullptr)
        return;
    // The image library is set before the motion starts, so the motion begins with the library
    // that came in the same message. The name is passed on even when it is empty, so an action
    // without a library also reaches SetSpecialImage.
    actor->SetSpecialImage(ActionLibraryName(message.Digits));
    actor->PlayMotion(message.Motion);
}

void TWorldMessages::Structed(const TSmStructed& message)
{
    // The kind says which list the id belongs to, and only that list is searched: an actor's id
    // sent with kind 5 finds no bar to show. Other kinds are ignored.
    constexpr uint8_t kActorBar = 1;
    constexpr uint8_t kObjectBar = 5;
    int32_t id = static_cast<int32_t>(message.Id);
    // FIXME: a bar over the running assistant's target also tells the assistant its target was hit.
    if (message.Kind == kActorBar) {
        if (TCharClass* actor = FMain.CharList().FindActor(id))
            actor->ShowHealthBar(message.Percent);
    } else if (message.Kind == kObjectBar) {
        if (TDynamicObject* object = FMain.CharList().FindDynamicObject(id))
            object->ShowHealthBar(message.Percent);
    }
}

void TWorldMessages::ShowItem(const TSmShowItem& message)
{
    // FIXME: a named item other than images 8 and 67..70 also goes into the assistant's near-item list.
    FMain.CharList().AddItem(message.Name, message.Kind, message.Color, message.Image, message.X, message.Y,
        static_cast<int32_t>(message.Id));
}

void TWorldMessages::HideItem(const TSmHide& message)
{
    FMain.CharList().RemoveItem(static_cast<int32_t>(message.Id));
}

void TWorldMessages::MovingMagic(const TSmMovingMagic& message)
{
    TCharList& list = FMain.CharList();
    TCharClass* source = list.FindActor(static_cast<int32_t>(message.SourceId));
    // The start cell and the angle both come from the source actor, so without it there is nothing
    // to launch, even when the target is known.
    if (source == nullptr)
        return;
    int32_t targetX = message.TargetX;
    int32_t targetY = message.TargetY;
    // The message's own target cell serves only when the target is not in the list, as with magic
    // aimed at the ground. For a listed actor its present cell is taken, since it may have moved
    // since the message was made.
    if (const TCharClass* target = list.FindActor(static_cast<int32_t>(message.TargetId))) {
        targetX = target->CellX();
        targetY = target->CellY();
    }
    // The angle is worked out from the same cells that are stored beside it. If the choice of
    // target cell above changes, both have to follow it, or the magic would point away from where
    // it flies.
    TMovingMagicClass& magic = list.StartMovingMagic({ .SourceId = message.SourceId,
        .TargetId = message.TargetId,
        .Kind = message.Kind,
        .Tick = FMain.Clock().GameTick(),
        .Image = message.Image,
        .TargetX = targetX,
        .TargetY = targetY,
        .SourceX = source->CellX(),
        .SourceY = source->CellY(),
        .Speed = message.Speed,
        .Angle = AngleBetween(source->CellX(), source->CellY(), targetX, targetY) });
    // The two effects belong to different owners: the source effect waits on the casting actor,
    // the hit effect on the magic just started. For both, 0 means none, and the test keeps an
    // effect already pending on the actor from being overwritten by 0.
    if (message.SourceEffect != 0)
        source->SetPendingEffect(static_cast<uint16_t>(message.SourceEffect), message.SourceEffectKind);
    if (message.HitEffect != 0)
        magic.SetHitEffect(message.HitEffect, message.HitEffectKind);
}

// Takes the same record as SayUser but shows the text exactly as it came: it is not split at a
// colon, not added to the chat, and not subject to the ShowNormal filter.
void TWorldMessages::SayBubble(const TSmSayUser& message)
{
    if (TCharClass* actor = FMain.CharList().FindActor(static_cast<int32_t>(message.Id)))
        actor->Say(message.Text);
}

void TWorldMessages::ChangeName(const TSmChangeName& message)
{
    TCharList& list = FMain.CharList();
    int32_t id = static_cast<int32_t>(message.Id);
    // An actor gets the whole message, because SetNameFromMessage reads it for itself; items and
    // dynamic objects take only the Name field.
    if (TCharClass* actor = list.FindActor(id))
        actor->SetNameFromMessage(message);
    else if (TItemClass* item = list.FindItem(id))
        item->SetName(message.Name);
    else if (TDynamicObject* object = list.FindDynamicObject(id))
        object->SetName(message.Name);
}

void TWorldMessages::ShowDynamicObject(const TSmShowDynamicObject& message)
{
    FMain.CharList().AddDynamicObject(message.Name, static_cast<int32_t>(message.Id), ShapeOf(message),
        message.Kind, message.FirstFrame, message.LastFrame, message.Image, message.X, message.Y);
}

void TWorldMessages::HideDynamicObject(const TSmHide& message)
{
    FMain.CharList().RemoveDynamicObject(static_cast<int32_t>(message.Id));
}

// Despite its general name this reaches dynamic objects only. The id is not looked up among actors
// or items.
void TWorldMessages::ChangeState(const TSmChangeState& message)
{
    FMain.CharList().SetDynamicObjectFrames(
        static_cast<int32_t>(message.Id), message.Kind, message.FirstFrame, message.LastFrame);
}

void TWorldMessages::Effect(const TSmEffect& message)
{
    // Effect numbers in this message count from 1 while AddEffect counts from 0, so 1 is passed as
    // 0 and 5 as 4. MovingMagic hands its effect numbers on without this step.
    if (TCharClass* actor = FMain.CharList().FindActor(static_cast<int32_t>(message.Id)))
        actor->AddEffect(message.Effect - 1, message.Kind, message.Delay);
}

void TWorldMessages::SelfState(const TSmSelfState& message)
{
    int32_t id = static_cast<int32_t>(message.Id);
    // The state is meant for the player's own actor alone; a message with another id is dropped
    // even if that actor is in the list.
    if (id != FMain.World().MyId)
        return;
    if (TCharClass* own = FMain.CharList().FindActor(id))
        own->SetSelfState(message.State);
}

// The sense is turned round: Locked 0 allows attacks, any other value forbids them. The flag keeps
// its value until the next such message.
void TWorldMessages::AttackLock(const TSmAttackLock& message) { FMain.AttackAllowed = message.Locked == 0; }

void TWorldMessages::MapLabels(const TSmMapLabels& message) { FMain.CharList().SetMapLabels(message); }

// ---- Status, chat, screen and sound -----------------------------------------------------------------

void TWorldMessages::Say(const TSmSay& message)
{
    FMain.Chat().AddChat(message.Text, message.Color, message.BackColor);
}

void TWorldMessages::Notice(const TSmText1& message)
{
    FMain.Chat().AddNotice(message.Text, FMain.Clock().GameTick());
}

void TWorldMessages::UsedMagic(const TSmText1& message)
{
    // A text that is just the translated word for "skill" names no particular magic and is dropped
    // before either display is touched. The comparison is with the translated string, so it
    // follows the string table in use.
    if (message.Text == FMain.Strings().Translate("技能"_big5))
        return;
    if (TControl* event = FMain.CharacterWindowControl("LbEvent")) {
        event->SetCaption(message.Text);
        // The time is noted only when the caption was really set, so it always belongs to the text
        // on show. The bar below works on its own and flashes the name even if the label is not
        // found.
        FMain.EventTextTime = FMain.Clock().GameTick();
    }
    if (TFrmBottom* bar = FMain.BottomBar())
        bar->FlashMagicName(message.Text);
}

void TWorldMessages::ScreenCapture(const TSmText1& message)
{
    if (TFrmBottom* bar = FMain.BottomBar())
        bar->SaveScreenCapture(message.Text);
}

void TWorldMessages::FunctionKeys(const TSmFunctionKeys& message)
{
    if (TFrmAttrib* character = FMain.CharacterWindow())
        character->SetFunctionKeySlots(message.Slots);
}

void TWorldMessages::GuildEnergy(const TSmGuildEnergy& message)
{
    if (TFrmAttrib* character = FMain.CharacterWindow())
        character->SetGuildEnergyImage(message.Value);
}

void TWorldMessages::Weather(const TSmWeather& message) { ApplyWeather(FMain.BackScreen(), message); }

void TWorldMessages::Shake(const TSmShake& message) { ApplyShake(FMain.BackScreen(), message); }

void TWorldMessages::SoundBase(const TSmText3& message) { FMain.Sound().PlayBaseSound(message.Text); }

void TWorldMessages::SoundEffect(const TSmSoundEffect& message)
{
    // Both the X of the sound and the player's own X are passed, so the sound can be placed
    // relative to the player; Y plays no part in the call.
    FMain.Sound().PlayMapEffect(message.FileName, message.X, FMain.World().MyX);
}

void TWorldMessages::Check(const TSmCheck& message)
{
    // The connection owner's send rules hold the check table. The record holds every field of the
    // challenge, whatever the length of the message was.
    auto* logon = dynamic_cast<TFrmLogOn*>(FMain.FindToolWindow("FrmLogOn"));
    // The send rules belong to the log-on window, so without that window no answer can be built
    // and the challenge stays unanswered.
    if (logon == nullptr)
        return;
    // The decoded record is turned back into message bytes, because BuildCheckReply works on
    // bytes. It may return nothing, and then nothing is sent.
    if (auto reply = logon->SendRules().BuildCheckReply(BuildServerMessage(message)))
        FMain.SendMessage(*reply);
}

void TWorldMessages::CheckMapFile(const TSmCheckMapFile& message) { FMain.AnswerMapFileCheck(message); }

// The request carries no fields, so its arrival alone triggers the reply, which is sent at once
// with default values.
void TWorldMessages::QueryInfo(const TSmNoFields&) { FMain.SendMessage(BuildClientMessage(TCmInfoReply {})); }

// ---- Windows ----------------------------------------------------------------------------------------

void TWorldMessages::HideExchange(const TSmNoFields&)
{
    // The two windows are filled by separate messages, SM_SHOWEXCHANGE and SM_SHOWCOUNT, but one
    // message closes both, so no quantity prompt is left behind after the exchange ends.
    HideWindow(kExchange);
    HideWindow(kQuantity);
}

void TWorldMessages::HideSpecialWindow(const TSmHideSpecialWindow& message)
{
    // Several kinds can share one window: 7 and 8 both close the storage window, and 20 to 22 the
    // duel list. A kind not listed leaves all windows as they are.
    switch (message.Kind) {
    case 7:
    case 8:
        return HideWindow(kStorage);
    case 9:
        return HideWindow(kMessageBox);
    case 14:
        return HideWindow(kGuildMagic);
    case 20:
    case 21:
    case 22:
        return HideWindow(kDuelList);
    default:
        return;
    }
}

} // namespace kesto
