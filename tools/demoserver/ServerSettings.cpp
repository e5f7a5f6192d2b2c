// Reading the demo server's settings from a game folder.
#include "tools/demoserver/ServerSettings.h"

#include "net/uHostAddr.h"
#include "net/uMessageReader.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace kesto {

namespace {

    constexpr size_t kMapHeaderSize = 28;
    constexpr std::string_view kMapMagic = "BRVMAP2";
    /// The largest start cell a u16 field carries.
    constexpr int32_t kMaxCell = 65535;

    /// The file's name as it is spelt on disk, or the name unchanged when the folder lacks it.
    std::string DiskName(TPathResolver& game, const std::string& name)
    {
        auto path = game.Find(name);
        return path ? path->filename().string() : name;
    }

    /// Puts the start cell at the map's centre, read from the header of its map file.
    void ReadStartCell(
        TPathResolver& game, TDemoMap& map, const std::function<void(std::string_view)>& report)
    {
        auto path = game.Find(map.MapFile);
        if (!path)
            return;
        std::array<uint8_t, kMapHeaderSize> header {};
        std::ifstream in(*path, std::ios::binary);
        in.read(reinterpret_cast<char*>(header.data()), header.size());
        TMessageReader fields(header);
        int32_t width = fields.Int<int32_t>(20);
        int32_t height = fields.Int<int32_t>(24);
        if (!in || !SameMagic(header.data(), kMapMagic) || width <= 0 || height <= 0) {
            report(map.MapFile + ": not a map file; the start cell stays at its default");
            return;
        }
        map.StartX = static_cast<uint16_t>(std::min(width / 2, kMaxCell));
        map.StartY = static_cast<uint16_t>(std::min(height / 2, kMaxCell));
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
    ReadStartCell(game, map, report);
    ReadServerName(game, settings);
}

} // namespace kesto
