// The main window's server-message handlers. RegisterCodes is the one place that shows which code goes
// where.
//
// Sections: routes; map and actors; status, chat, screen and sound; the duel display; windows.
#include "ui/WorldMessages.h"

#include "gfx/A2Label.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "res/AnsStringClass.h"
#include "sound/SoundSystem.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/FbatList.h"
#include "ui/FcMessageBox.h"
#include "ui/GameHost.h"
#include "ui/GameViewInput.h"
#include "ui/Windows.h"
#include "world/BackScrn.h"
#include "world/CharList.h"
#include "world/EnergyGraphics.h"
#include "world/Geometry.h"
#include "world/MapEntry.h"
#include "world/MovingMagicClass.h"
#include "world/clmap.h"
#include "world/uPersonBat.h"

#include <array>
#include <string>

namespace kesto {

using namespace literals;

namespace {

    // Turns the server's messages into changes of the game world and its windows. The constructor
    // registers every handler with the connection's routing table under kName, and the destructor
    // removes them by that same name. A record that arrives goes through a lambda to its handler,
    // which typically looks up an actor, item or object by id in the character list, or a window
    // in the registry, and passes the fields on. Such lookups can give null, so their results are
    // tested before use. NewMap starts each map by clearing the list that the other handlers work
    // on.
    constexpr std::string_view kName = "FrmM";

    /// Local speech in the chat: (28, 28, 28) on no back colour.
    constexpr uint16_t kSpeechColor = 29596;

    /// The extra image library of SM_ACTION: "_" and the three digits, a second digit of 3 written as 2
    /// and one of 5 as 4; empty when the third digit is 0.
    std::string ActionLibraryName(const std::array<uint8_t, 3>& digits)
    {
        if (digits[2] == 0)
            return {};
        // The digits 1, 3, 7 give "_127.brv" and 1, 5, 2 give "_142.brv". Only the second digit is
        // mapped; the first and third are written as they come.
        uint8_t second = digits[1] == 3 ? 2 : digits[1] == 5 ? 4 : digits[1];
        return "_" + std::to_string(digits[0]) + std::to_string(second) + std::to_string(digits[2]) + ".brv";
    }

    /// The cells a dynamic object covers besides its own: the offset pairs up to the first (0, 0).
    TDynamicObjectShape ShapeOf(const TSmShowDynamicObject& message)
    {
        TDynamicObjectShape shape;
        // The limit ends the loop when all places are used and no (0, 0) pair follows.
        while (shape.Count < TDynamicObjectShape::kMaxCells) {
            uint8_t x = message.OffsetX[shape.Count];
            uint8_t y = message.OffsetY[shape.Count];
            // Both offsets must be 0 to end the list; a pair such as (0, 3) is a cell in the same
            // column and is kept.
            if (x == 0 && y == 0)
                break;
            // The bytes carry signed offsets: 255 becomes -1, a cell to the left of or above the
            // object's own.
            shape.Offsets[shape.Count++] = { static_cast<int8_t>(x), static_cast<int8_t>(y) };
        }
        return shape;
    }

} // namespace

TWorldMessages::TWorldMessages(IGameHost& host, TGameViewInput& view)
    : FHost(host)
    , FView(view)
{
    // Uses FHost, so it has to run after the member initialisers.
    RegisterCodes();
}

// The registered lambdas hold this, so they must leave the routing table before the object is
// gone. The host and its connection therefore have to outlive this object.
TWorldMessages::~TWorldMessages() { FHost.Connection().Routes().Remove(kName); }

// ---- Routes -----------------------------------------------------------------------------------------

template <typename T> void TWorldMessages::On(uint8_t code, void (TWorldMessages::*handler)(const T&))
{
    // T is deduced from the handler's parameter, so a handler's signature alone decides which
    // record type its code is read as. Changing that parameter changes how the message is decoded.
    FHost.Connection().Routes().On<T>(
        code, kName, [this, handler](const T& record) { (this->*handler)(record); });
}

void TWorldMessages::RegisterCodes()
{
    // Map and actors.
    On(SM_NEWMAP, &TWorldMessages::NewMap);
    On(SM_SHOW, &TWorldMessages::Show);
    // SM_HIDE, SM_HIDEITEM and SM_HIDEDYNAMICOBJECT share the record TSmHide; only the code tells
    // whether the id is that of an actor, an item or a dynamic object, hence three handlers.
    On(SM_HIDE, &TWorldMessages::Hide);
    On(SM_SAYUSER, &TWorldMessages::SayUser);
    On(SM_MOVE, &TWorldMessages::Move);
    // Three codes with the same record and the same result: the actor stands at the given cell,
    // facing the given direction.
    for (uint8_t code : { SM_TURN, SM_SETPOSITION, SM_SETPOSITION2 })
        On(code, &TWorldMessages::Stand);
    On(SM_CHANGEFEATURE, &TWorldMessages::ChangeFeature);
    On(SM_ACTION, &TWorldMessages::Action);
    On(SM_STRUCTED, &TWorldMessages::Structed);
    On(SM_SHOWITEM, &TWorldMessages::ShowItem);
    On(SM_HIDEITEM, &TWorldMessages::HideItem);
    On(SM_MOVINGMAGIC, &TWorldMessages::MovingMagic);
    On(SM_SAYBUBBLE, &TWorldMessages::SayBubble);
    On(SM_CHANGENAME, &TWorldMessages::ChangeName);
    On(SM_SHOWDYNAMICOBJECT, &TWorldMessages::ShowDynamicObject);
    On(SM_HIDEDYNAMICOBJECT, &TWorldMessages::HideDynamicObject);
    On(SM_CHANGESTATE, &TWorldMessages::ChangeState);
    On(SM_EFFECT, &TWorldMessages::Effect);
    On(SM_SELFSTATE, &TWorldMessages::SelfState);
    On(SM_ATTACKLOCK, &TWorldMessages::AttackLock);
    On(SM_MAPLABELS, &TWorldMessages::MapLabels);
    // Status, chat, screen and sound.
    On(SM_SAY, &TWorldMessages::Say);
    On(SM_NOTICE, &TWorldMessages::Notice);
    On(SM_USEDMAGIC, &TWorldMessages::UsedMagic);
    On(SM_SCREENCAPTURE, &TWorldMessages::ScreenCapture);
    On(SM_FUNCTIONKEYS, &TWorldMessages::FunctionKeys);
    On(SM_GUILDENERGY, &TWorldMessages::GuildEnergy);
    On(SM_WEATHER, &TWorldMessages::Weather);
    On(SM_SHAKE, &TWorldMessages::Shake);
    On(SM_SOUNDBASE, &TWorldMessages::SoundBase);
    On(SM_SOUNDEFFECT, &TWorldMessages::SoundEffect);
    On(SM_CHECKMAPFILE, &TWorldMessages::CheckMapFile);
    On(SM_QUERYINFO, &TWorldMessages::QueryInfo);
    On(SM_ENERGY, &TWorldMessages::Energy);
    // The duel display.
    On(SM_BATTLE1, &TWorldMessages::Battle1);
    On(SM_BATTLE2, &TWorldMessages::BattleMessage);
    On(SM_BATTLE3, &TWorldMessages::BattleMessage);
    On(SM_BATTLE4, &TWorldMessages::Battle4);
    // Windows the main window closes itself; the windows register the codes they read themselves.
    On(SM_HIDEEXCHANGE, &TWorldMessages::HideExchange);
    On(SM_HIDESPECIALWINDOW, &TWorldMessages::HideSpecialWindow);
}

TWindows& TWorldMessages::Windows() const { return FHost.Windows(); }

// Takes null, so callers can pass a registry pointer without testing it, whether the window was
// never made or has been forgotten.
void TWorldMessages::HideWindow(TForm* window)
{
    if (window != nullptr)
        window->Hide();
}

// ---- Map and actors ---------------------------------------------------------------------------------

void TWorldMessages::NewMap(const TSmNewMap& message)
{
    // The actors and objects of the old map go first, before the new map is entered, so that ids
    // from the old map no longer find anything.
    FHost.CharList().Clear();
    // Ids are cast to int32_t in the same way by the handlers here, so MyId can be compared
    // directly with the id of a later message, as SelfState does.
    FHost.World().MyId = static_cast<int32_t>(message.OwnId);
    FHost.SetCharacterName(message.OwnName);
    FHost.Log().Write(1, std::to_string(FHost.World().MyId) + " " + message.OwnName);
    EnterMap({ .Map = FHost.Map(),
                 .TileLib = FHost.TileLib(),
                 .ObjectLib = FHost.ObjectLib(),
                 .RoofLib = FHost.RoofLib(),
                 .BackScreen = FHost.BackScreen() },
        message);
    // FIXME: the reset of the assistant's near-item list, once that list exists.
    FHost.PersonBat().SetActive(false);
    FView.ResetWalk();
    HideWindow(Windows().FrmMiniMap);
    if (TFrmBottom* bar = Windows().FrmBottom) {
        // Shown before FocusChat, because the chat edit should take the focus in a visible bar.
        FHost.ShowToolWindow(*bar, false);
        bar->FocusChat();
    }
    // What follows is done for the first map only; later map changes have finished their work at
    // this point.
    if (FMapEntered)
        return;
    FMapEntered = true;
    // Relies on SetCharacterName above: the settings are loaded by the name of the character that
    // has just entered.
    if (TFrmAttrib* character = Windows().FrmAttrib)
        character->LoadAssistantSettings(FHost.CharacterName());
}

void TWorldMessages::Show(const TSmShow& message)
{
    FHost.CharList().AddActor(message.Name, static_cast<int32_t>(message.Id), message.Feature, message.X,
        message.Y, message.Direction);
}

void TWorldMessages::Hide(const TSmHide& message)
{
    FHost.CharList().RemoveActor(static_cast<int32_t>(message.Id));
}

void TWorldMessages::SayUser(const TSmSayUser& message)
{
    std::string speaker;
    std::string said;
    // The text arrives as speaker, colon and speech. "Ann:hi" is split into "Ann" and "hi" and put
    // together again as "Ann :hi", with a space before the colon.
    SplitAtChar(message.Text, speaker, ':', said);
    std::string line = speaker + " :" + said;
    FHost.Chat().AddChat(line, kSpeechColor, 0);
    TCharClass* actor = FHost.CharList().FindActor(static_cast<int32_t>(message.Id));
    // The filter tested here governs only the speech over the actor. The chat call above is made
    // in any case, even when the speaker is not in the list.
    if (actor != nullptr && FHost.Chat().Filters().ShowNormal)
        actor->Say(line);
}

void TWorldMessages::Move(const TSmMove& message)
{
    if (TCharClass* actor = FHost.CharList().FindActor(static_cast<int32_t>(message.Id)))
        actor->Walk(message.Direction, message.X, message.Y);
}

void TWorldMessages::Stand(const TSmMove& message)
{
    if (TCharClass* actor = FHost.CharList().FindActor(static_cast<int32_t>(message.Id)))
        actor->Stand(message.Direction, message.X, message.Y);
}

void TWorldMessages::ChangeFeature(const TSmChangeFeature& message)
{
    TCharList& list = FHost.CharList();
    int32_t id = static_cast<int32_t>(message.Id);
    // The id is looked for among actors, then items, then dynamic objects, and the first match
    // wins. The record serves all three: an actor takes the feature and title, an item its image
    // and colour, an object its effect. An unknown id changes nothing.
    if (TCharClass* actor = list.FindActor(id)) {
        // FIXME: when the actor is the running assistant's target, the target is dropped and, if it died
        // (its new state is 3) while the own actor lives, the F2 key goes out (SendF2Key).
        actor->ChangeFeature(message.Feature);
        actor->SetTitle(message.Title);
    } else if (TItemClass* item = list.FindItem(id)) {
        list.ChangeItemImage(*item, message.ItemImage(), message.ItemColor());
    } else if (TDynamicObject* object = list.FindDynamicObject(id)) {
        // Effect number 0 means no effect, so the object is left as it is.
        if (message.ObjectEffect() != 0)
            object->StartEffect(message.ObjectEffect(), message.ObjectEffectKind());
    }
}

void TWorldMessages::Action(const TSmAction& message)
{
    TCharClass* actor = FHost.CharList().FindActor(static_cast<int32_t>(message.Id));
    if (actor == nullptr)
        return;
    // The library is chosen before the motion starts, so that the motion does not begin with the
    // earlier one. The call is also made with an empty name, when the third digit is 0.
    actor->SetSpecialImage(ActionLibraryName(message.Digits));
    actor->PlayMotion(message.Motion);
}

void TWorldMessages::Structed(const TSmStructed& message)
{
    // The kind selects the list that is searched, so an id is never looked up as both actor and
    // object. Other kinds draw no bar.
    constexpr uint8_t kActorBar = 1;
    constexpr uint8_t kObjectBar = 5;
    int32_t id = static_cast<int32_t>(message.Id);
    // FIXME: a bar over the running assistant's target also tells the assistant its target was hit.
    if (message.Kind == kActorBar) {
        if (TCharClass* actor = FHost.CharList().FindActor(id))
            actor->ShowHealthBar(message.Percent);
    } else if (message.Kind == kObjectBar) {
        if (TDynamicObject* object = FHost.CharList().FindDynamicObject(id))
            object->ShowHealthBar(message.Percent);
    }
}

void TWorldMessages::ShowItem(const TSmShowItem& message)
{
    // FIXME: a named item other than images 8 and 67..70 also goes into the assistant's near-item list.
    FHost.CharList().AddItem(message.Name, message.Kind, message.Color, message.Image, message.X, message.Y,
        static_cast<int32_t>(message.Id));
}

void TWorldMessages::HideItem(const TSmHide& message)
{
    FHost.CharList().RemoveItem(static_cast<int32_t>(message.Id));
}

void TWorldMessages::MovingMagic(const TSmMovingMagic& message)
{
    TCharList& list = FHost.CharList();
    // The caster must be known, because the starting cell and the angle are taken from it; without
    // it no magic is started.
    TCharClass* source = list.FindActor(static_cast<int32_t>(message.SourceId));
    if (source == nullptr)
        return;
    // The cell in the message is the fallback, for magic aimed at the ground or at an actor not in
    // the list. A target that is found replaces it with its present cell: with (10, 10) in the
    // message and the target at (12, 9), the flight goes to (12, 9).
    int32_t targetX = message.TargetX;
    int32_t targetY = message.TargetY;
    if (const TCharClass* target = list.FindActor(static_cast<int32_t>(message.TargetId))) {
        targetX = target->CellX();
        targetY = target->CellY();
    }
    // The angle is worked out from the corrected target cell, so the lookup above has to come
    // first. The returned reference is needed below to attach the hit effect.
    TMovingMagicClass& magic = list.StartMovingMagic({ .SourceId = message.SourceId,
        .TargetId = message.TargetId,
        .Kind = message.Kind,
        .Tick = FHost.Clock().GameTick(),
        .Image = message.Image,
        .TargetX = targetX,
        .TargetY = targetY,
        .SourceX = source->CellX(),
        .SourceY = source->CellY(),
        .Speed = message.Speed,
        .Angle = AngleBetween(source->CellX(), source->CellY(), targetX, targetY) });
    // Two separate effects, each left out when its number is 0: this one is set on the caster, the
    // next one travels with the magic.
    if (message.SourceEffect != 0)
        source->SetPendingEffect(static_cast<uint16_t>(message.SourceEffect), message.SourceEffectKind);
    if (message.HitEffect != 0)
        magic.SetHitEffect(message.HitEffect, message.HitEffectKind);
}

void TWorldMessages::SayBubble(const TSmSayUser& message)
{
    // Unlike SayUser, the text is passed on unsplit, no chat line is written and the chat filter
    // is not asked.
    if (TCharClass* actor = FHost.CharList().FindActor(static_cast<int32_t>(message.Id)))
        actor->Say(message.Text);
}

void TWorldMessages::ChangeName(const TSmChangeName& message)
{
    TCharList& list = FHost.CharList();
    int32_t id = static_cast<int32_t>(message.Id);
    // Same search order as in ChangeFeature. An actor receives the whole record, while items and
    // objects take only the name from it.
    if (TCharClass* actor = list.FindActor(id))
        actor->SetNameFromMessage(message);
    else if (TItemClass* item = list.FindItem(id))
        item->SetName(message.Name);
    else if (TDynamicObject* object = list.FindDynamicObject(id))
        object->SetName(message.Name);
}

void TWorldMessages::ShowDynamicObject(const TSmShowDynamicObject& message)
{
    FHost.CharList().AddDynamicObject(message.Name, static_cast<int32_t>(message.Id), ShapeOf(message),
        message.Kind, message.FirstFrame, message.LastFrame, message.Image, message.X, message.Y);
}

void TWorldMessages::HideDynamicObject(const TSmHide& message)
{
    FHost.CharList().RemoveDynamicObject(static_cast<int32_t>(message.Id));
}

void TWorldMessages::ChangeState(const TSmChangeState& message)
{
    // No lookup is needed here, since the list is given the id together with the new frame range.
    FHost.CharList().SetDynamicObjectFrames(
        static_cast<int32_t>(message.Id), message.Kind, message.FirstFrame, message.LastFrame);
}

void TWorldMessages::Effect(const TSmEffect& message)
{
    // Effect numbers in this message count from 1 and AddEffect takes them from 0, so effect 1 is
    // passed as 0. The effects in ChangeFeature and MovingMagic are passed unchanged.
    if (TCharClass* actor = FHost.CharList().FindActor(static_cast<int32_t>(message.Id)))
        actor->AddEffect(message.Effect - 1, message.Kind, message.Delay);
}

void TWorldMessages::SelfState(const TSmSelfState& message)
{
    int32_t id = static_cast<int32_t>(message.Id);
    // Only the state of the own character is taken; the same message for another id is dropped.
    if (id != FHost.World().MyId)
        return;
    // The own character can be absent from the list even when the id matches, as NewMap clears the
    // list.
    if (TCharClass* own = FHost.CharList().FindActor(id))
        own->SetSelfState(message.State);
}

// The sense is turned round: Locked 0 allows attacks, any other value forbids them.
void TWorldMessages::AttackLock(const TSmAttackLock& message) { FHost.SetAttackAllowed(message.Locked == 0); }

void TWorldMessages::MapLabels(const TSmMapLabels& message) { FHost.CharList().SetMapLabels(message); }

// ---- Status, chat, screen and sound -----------------------------------------------------------------

void TWorldMessages::Say(const TSmSay& message)
{
    FHost.Chat().AddChat(message.Text, message.Color, message.BackColor);
}

void TWorldMessages::Notice(const TSmText1& message)
{
    FHost.Chat().AddNotice(message.Text, FHost.Clock().GameTick());
}

void TWorldMessages::UsedMagic(const TSmText1& message)
{
    // Compared with the translated word, so the test follows the string table in use. A message
    // with just this word is dropped whole: no event text and no flash in the bar.
    if (message.Text == FHost.Strings().Translate("技能"_big5))
        return;
    // The event text does not depend on the bottom bar, so it is shown even when the bar does not
    // exist.
    FHost.ShowEventText(message.Text);
    if (TFrmBottom* bar = Windows().FrmBottom)
        bar->FlashMagicName(message.Text);
}

void TWorldMessages::ScreenCapture(const TSmText1& message)
{
    if (TFrmBottom* bar = Windows().FrmBottom)
        bar->SaveScreenCapture(message.Text);
}

void TWorldMessages::FunctionKeys(const TSmFunctionKeys& message)
{
    if (TFrmAttrib* character = Windows().FrmAttrib)
        character->SetFunctionKeySlots(message.Slots);
}

void TWorldMessages::GuildEnergy(const TSmGuildEnergy& message)
{
    if (TFrmAttrib* character = Windows().FrmAttrib)
        character->SetGuildEnergyImage(message.Value);
}

void TWorldMessages::Weather(const TSmWeather& message) { ApplyWeather(FHost.BackScreen(), message); }

void TWorldMessages::Shake(const TSmShake& message) { ApplyShake(FHost.BackScreen(), message); }

void TWorldMessages::SoundBase(const TSmText3& message) { FHost.Sound().PlayBaseSound(message.Text); }

void TWorldMessages::SoundEffect(const TSmSoundEffect& message)
{
    // The own column goes along with that of the sound, so the sound system can relate the two;
    // MyX is read at the moment the message arrives.
    FHost.Sound().PlayMapEffect(message.FileName, message.X, FHost.World().MyX);
}

void TWorldMessages::CheckMapFile(const TSmCheckMapFile& message)
{
    // The kind is sent back in the report, which tells the server which of its two questions the
    // value answers.
    TCmMapFileReport report { .Kind = message.Kind };
    if (message.Kind == 1) {
        static constexpr std::string_view kMapFiles[]
            = { ".\\South.map", ".\\Southobj.obj", ".\\Southrof.Obj", ".\\Southtil.til" };
        // The value is 1 when all four files are found and 0 as soon as one is missing; the search
        // stops at the first missing file. Only their presence is tested, not their contents.
        report.Value = std::all_of(std::begin(kMapFiles), std::end(kMapFiles),
            [this](std::string_view name) { return FHost.Files().Find(name).has_value(); });
    } else if (message.Kind == 2) {
        report.Value = FHost.Clock().Milliseconds();
    } else {
        // Other kinds get no reply at all, so the send below is reached only with a value filled
        // in.
        return;
    }
    // The result is not looked at: a report that the connection does not send, for instance
    // because of the interval rule, is not repeated.
    FHost.SendMessage(BuildClientMessage(report));
}

void TWorldMessages::QueryInfo(const TSmNoFields&) { FHost.SendMessage(BuildClientMessage(TCmInfoReply {})); }

void TWorldMessages::Energy(const TSmEnergy& message)
{
    if (TFrmBottom* bar = Windows().FrmBottom)
        bar->EnergyGraphics().SetEnergy(message.Text, message.Level, FHost.Clock().GameTick());
}

// ---- The duel display -------------------------------------------------------------------------------

void TWorldMessages::Battle1(const TSmBattle1& message) { FHost.PersonBat().ProcessServerMessage(message); }

void TWorldMessages::BattleMessage(const TSmText3& message)
{
    FHost.PersonBat().ProcessServerMessage(message);
}

// SM_BATTLE4 is a duel code the display takes no action on; it is heard so that it is known.
void TWorldMessages::Battle4(const TSmNoFields&) { }

// ---- Windows ----------------------------------------------------------------------------------------

void TWorldMessages::HideExchange(const TSmNoFields&)
{
    // The quantity window is closed along with the exchange, so that it does not stay open by
    // itself. HideWindow accepts either pointer being null.
    HideWindow(Windows().FrmExchange);
    HideWindow(Windows().FrmQuantity);
}

void TWorldMessages::HideSpecialWindow(const TSmHideSpecialWindow& message)
{
    // Several kinds can stand for one window: 7 and 8 both hide the depository, and 20 to 22 the
    // same list window. A kind without a case hides nothing. A new kind needs only its case here,
    // with a pointer that converts to TForm.
    switch (message.Kind) {
    case 7:
    case 8:
        return HideWindow(Windows().FrmDepository);
    case 9:
        return HideWindow(Windows().FrmcMessageBox);
    case 14:
        return HideWindow(Windows().FrmMuMagicOffer);
    case 20:
    case 21:
    case 22:
        return HideWindow(Windows().FrmbatList);
    default:
        return;
    }
}

} // namespace kesto
