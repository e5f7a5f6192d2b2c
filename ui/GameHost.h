// IGameHost: what the game windows reach of the main window beyond every tool window's share: the
// chat store, the sound system and the world objects. The main window implements it.
#pragma once

#include "net/WindowHost.h"

namespace kesto {

class TBackScreen;
class TCharList;
class TChatManager;
class TSoundSystem;
struct TActorWorld;

class IGameHost : public IWindowHost {
public:
    virtual TChatManager& Chat() = 0;
    virtual TSoundSystem& Sound() = 0;
    virtual TBackScreen& BackScreen() = 0;
    virtual TCharList& CharList() = 0;
    /// The own id and cell.
    virtual TActorWorld& World() = 0;
};

} // namespace kesto
