// TServerSettings: what the demo server serves (protocol, map, server name) and where it keeps its data.
#pragma once

#include "net/ProtocolSettings.h"
#include "tools/demoserver/PasswordHash.h"
#include "tools/demoserver/Population.h"
#include "tools/demoserver/WalkGrid.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kesto {

class TPathResolver;

/// The map a selected character enters: the four files SM_NEWMAP names and the start cell.
struct TDemoMap {
    std::string MapFile = "south.map";
    std::string ObjectFile = "southobj.obj";
    std::string TileFile = "southtil.til";
    std::string RoofFile = "southrof.obj";
    uint16_t StartX = 20;
    uint16_t StartY = 20;
};

struct TServerSettings {
    static constexpr uint16_t kDefaultPort = 3051;

    uint16_t Port = kDefaultPort;
    /// Holds the account file; the server's own folder, never the game folder.
    std::filesystem::path DataDir;
    TProtocolSettings Protocol = DefaultProtocolSettings();
    TDemoMap Map;
    /// The map's movable cells; without a map file, an open square with the start cell at its centre.
    TWalkGrid Grid { 2 * TDemoMap {}.StartX, 2 * TDemoMap {}.StartY };
    /// NPCs, monsters, items and the chest; none unless a map was read.
    TPopulation Population;
    /// The seed of the world's wandering and chatter; a random one when empty (tests fix it).
    std::optional<uint32_t> WorldSeed;
    /// The server part of the character list entries ("name:server"); the client selects the first
    /// entry whose server part holds the server name the player chose.
    std::string ServerName = "test";
    /// The key derivation's iteration count for new accounts; each keeps the count it was made with.
    uint32_t PasswordIterations = TPasswordHash::kDefaultIterations;
};

/// Takes from a game folder what the client there will expect: its protocol.ini, the spelling on
/// disk of the map files with the map's centre as start cell, the map's movable cells with the demo's
/// inhabitants placed on them, and the display name of the first server of its "line.brv" on
/// 127.0.0.1 and the settings' port. What the folder lacks stays as it was. Problems go to `report`.
void ReadGameFolder(
    TPathResolver& game, TServerSettings& settings, const std::function<void(std::string_view)>& report);

} // namespace kesto
