// IGameHost: what the game windows and the main window's game rules reach of the main window beyond
// every tool window's share: the chat store, the sound system and the world objects. The main window
// implements it.
#pragma once

#include "ui/WindowHost.h"

#include <string>

namespace kesto {

class TBackScreen;
class TBrvClass;
class TCharList;
class TChatManager;
class TMap;
class TObjectDataList;
class TPersonBat;
class TSoundSystem;
class TTileDataList;
struct TActorWorld;
struct TCmClick;

/// Whether a new pending click starts its wait now or keeps the stamp of the click it replaces.
enum class TClickStamp { Renew, Keep };

/// The two volumes of the client settings.
enum class TVolumeKind { Base, Effect };

class IGameHost : public IWindowHost {
public:
    virtual TChatManager& Chat() = 0;
    virtual TSoundSystem& Sound() = 0;
    virtual TBackScreen& BackScreen() = 0;
    virtual TCharList& CharList() = 0;
    /// The duel display.
    virtual TPersonBat& PersonBat() = 0;
    /// The sprite libraries with the item and martial-art icons.
    virtual TBrvClass& SpriteCache() = 0;
    /// The own id and cell.
    virtual TActorWorld& World() = 0;
    virtual TMap& Map() = 0;
    virtual TTileDataList& TileLib() = 0;
    virtual TObjectDataList& ObjectLib() = 0;
    virtual TObjectDataList& RoofLib() = 0;
    /// The own character's name (Big5), as the caption shows it.
    virtual const std::string& CharacterName() const = 0;
    virtual void SetCharacterName(std::string name) = 0;
    /// Attack clicks are allowed (SM_ATTACKLOCK).
    virtual bool AttackAllowed() const = 0;
    virtual void SetAttackAllowed(bool allowed) = 0;
    /// The character window's event line shows the text for a while, in changing colours.
    virtual void ShowEventText(std::string text) = 0;
    /// The music or effect volume the settings keep (hundredths of a decibel, 0 full, -10000 silent);
    /// setting one changes only the stored value, which is written back at shutdown.
    virtual int32_t Volume(TVolumeKind kind) const = 0;
    virtual void SetVolume(TVolumeKind kind, int32_t volume) = 0;
    /// Replaces the one pending click (CM_CLICK, CM_DBLCLICK or CM_MOUSEDOWN; window 0 means none). The
    /// frame loop sends it once it has waited 10 ticks, so a double click replaces the click before it.
    virtual void SetPendingClick(const TCmClick& click, TClickStamp stamp) = 0;
    /// The right button held on the game view walks no more until it is pressed again.
    virtual void ResetWalk() = 0;
};

} // namespace kesto
