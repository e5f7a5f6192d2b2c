// IGameHost: what the game windows reach of the main window beyond every tool window's share: the
// chat store, the sound system and the world objects. The main window implements it.
#pragma once

#include "ui/WindowHost.h"

namespace kesto {

class TBackScreen;
class TBrvClass;
class TCharList;
class TChatManager;
class TMap;
class TSoundSystem;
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
    /// The sprite libraries with the item and martial-art icons.
    virtual TBrvClass& SpriteCache() = 0;
    /// The own id and cell.
    virtual TActorWorld& World() = 0;
    virtual TMap& Map() = 0;
    /// The own character's name (Big5).
    virtual const std::string& CharacterName() const = 0;
    /// The music or effect volume the settings keep (hundredths of a decibel, 0 full, -10000 silent);
    /// setting one changes only the stored value, which is written back at shutdown.
    virtual int32_t Volume(TVolumeKind kind) const = 0;
    virtual void SetVolume(TVolumeKind kind, int32_t volume) = 0;
    /// Replaces the one pending click (CM_CLICK, CM_DBLCLICK or CM_MOUSEDOWN; window 0 means none). The
    /// frame loop sends it once it has waited 10 ticks, so a double click replaces the click before it.
    virtual void SetPendingClick(const TCmClick& click, TClickStamp stamp) = 0;
};

} // namespace kesto
