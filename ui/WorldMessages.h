// TWorldMessages: the main window's server-message handlers: the map, the actors and their things, chat,
// sound and status codes, and the window codes the main window closes itself.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kesto {

class IGameHost;
class TForm;
class TGameViewInput;
struct TWindows;
struct TSmAction;
struct TSmAttackLock;
struct TSmBattle1;
struct TSmChangeFeature;
struct TSmChangeName;
struct TSmChangeState;
struct TSmEffect;
struct TSmEnergy;
struct TSmFunctionKeys;
struct TSmGuildEnergy;
struct TSmHide;
struct TSmHideSpecialWindow;
struct TSmMapLabels;
struct TSmMove;
struct TSmMovingMagic;
struct TSmNewMap;
struct TSmNoFields;
struct TSmSay;
struct TSmSayUser;
struct TSmSelfState;
struct TSmShow;
struct TSmShowDynamicObject;
struct TSmShowItem;
struct TSmShake;
struct TSmSoundEffect;
struct TSmStructed;
struct TSmWeather;
struct TSmCheckMapFile;
template <size_t At> struct TSmWordString;
using TSmText1 = TSmWordString<1>;
using TSmText3 = TSmWordString<3>;

/// One object per main window: it registers the main window's codes with the connection's routing table
/// and acts on them.
class TWorldMessages {
public:
    /// The host's world objects must exist already; host and view outlive the handlers. A damaged map
    /// file raises EKesto("Map ERROR") out of the dispatch.
    TWorldMessages(IGameHost& host, TGameViewInput& view);
    ~TWorldMessages();
    TWorldMessages(const TWorldMessages&) = delete;
    TWorldMessages& operator=(const TWorldMessages&) = delete;

private:
    template <typename T> void On(uint8_t code, void (TWorldMessages::*handler)(const T&));
    void RegisterCodes();
    TWindows& Windows() const;
    void HideWindow(TForm* window);

    // Map and actors.
    void NewMap(const TSmNewMap& message);
    void Show(const TSmShow& message);
    void Hide(const TSmHide& message);
    void SayUser(const TSmSayUser& message);
    void Move(const TSmMove& message);
    void Stand(const TSmMove& message);
    void ChangeFeature(const TSmChangeFeature& message);
    void Action(const TSmAction& message);
    void Structed(const TSmStructed& message);
    void ShowItem(const TSmShowItem& message);
    void HideItem(const TSmHide& message);
    void MovingMagic(const TSmMovingMagic& message);
    void SayBubble(const TSmSayUser& message);
    void ChangeName(const TSmChangeName& message);
    void ShowDynamicObject(const TSmShowDynamicObject& message);
    void HideDynamicObject(const TSmHide& message);
    void ChangeState(const TSmChangeState& message);
    void Effect(const TSmEffect& message);
    void SelfState(const TSmSelfState& message);
    void AttackLock(const TSmAttackLock& message);
    void MapLabels(const TSmMapLabels& message);

    // Status, chat, screen and sound.
    void Say(const TSmSay& message);
    void Notice(const TSmText1& message);
    void UsedMagic(const TSmText1& message);
    void ScreenCapture(const TSmText1& message);
    void FunctionKeys(const TSmFunctionKeys& message);
    void GuildEnergy(const TSmGuildEnergy& message);
    void Weather(const TSmWeather& message);
    void Shake(const TSmShake& message);
    void SoundBase(const TSmText3& message);
    void SoundEffect(const TSmSoundEffect& message);
    void CheckMapFile(const TSmCheckMapFile& message);
    void QueryInfo(const TSmNoFields& message);
    void Energy(const TSmEnergy& message);

    // The duel display.
    void Battle1(const TSmBattle1& message);
    void BattleMessage(const TSmText3& message);
    void Battle4(const TSmNoFields& message);

    // Windows the main window closes itself.
    void HideExchange(const TSmNoFields& message);
    void HideSpecialWindow(const TSmHideSpecialWindow& message);

    IGameHost& FHost;
    TGameViewInput& FView;
    /// The assistant settings are loaded on the first map of a run only.
    bool FMapEntered = false;
};

} // namespace kesto
