// Reading the demo server's settings from a game folder.
#include "tools/demoserver/ServerSettings.h"

#include "net/uHostAddr.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <algorithm>

namespace kesto {

namespace {

    /// The largest start cell a u16 field carries.
    constexpr int32_t kMaxCell = 65535;

    /// The file's name as it is spelt on disk, or the name unchanged when the folder lacks it.
    std::string DiskName(TPathResolver& game, const std::string& name)
    {
        auto path = game.Find(name);
        return path ? path->filename().string() : name;
    }

    /// Reads the map's cells and puts the start cell at its centre and the demo's inhabitants round it.
    void ReadMap(
        TPathResolver& game, TServerSettings& settings, const std::function<void(std::string_view)>& report)
    {
        TDemoMap& map = settings.Map;
        auto path = game.Find(map.MapFile);
        if (!path)
            return;
        auto grid = TWalkGrid::Load(*path);
        if (!grid) {
            report(grid.Error() + "; the start cell stays at its default");
            return;
        }
        map.StartX = static_cast<uint16_t>(std::min(grid.Value().Width() / 2, kMaxCell));
        map.StartY = static_cast<uint16_t>(std::min(grid.Value().Height() / 2, kMaxCell));
        settings.Grid = std::move(grid.Value());
        settings.Population = DemoPopulation(settings.Grid, map.StartX, map.StartY);
    }

    void ReadServerName(TPathResolver& game, TServerSettings& settings)
    {
        auto path = game.Find("line.brv");
        if (!path)
            return;
        THostAddressClass list(*path);
        for (int i = 0; i < list.Count(); ++i)
            if (list.GetAddress(i, "") == "127.0.0.1" && StrToIntSafe(list.GetPort(i, "")) == settings.Port) {
                settings.ServerName = list.GetName(i, settings.ServerName);
                return;
            }
    }

} // namespace

void ReadGameFolder(
    TPathResolver& game, TServerSettings& settings, const std::function<void(std::string_view)>& report)
{
    settings.Protocol = LoadProtocolSettings(game, report);
    TDemoMap& map = settings.Map;
    for (std::string* name : { &map.MapFile, &map.ObjectFile, &map.TileFile, &map.RoofFile })
        *name = DiskName(game, *name);
    ReadMap(game, settings, report);
    ReadServerName(game, settings);
}

} // namespace kesto
