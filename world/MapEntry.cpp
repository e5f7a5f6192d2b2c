// Entering a map, weather and shake: from the server's records to the world objects.
#include "world/MapEntry.h"

#include "net/StatusRecords.h"
#include "net/WorldRecords.h"
#include "world/BackScrn.h"
#include "world/Geometry.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

namespace kesto {

// Turns server messages about map entry, weather and shaking into calls on the world objects. Map
// entry loads the libraries and the map first and only then moves the view, so a map load that
// throws leaves the view alone, though the library loads have already run.
void EnterMap(const TMapParts& parts, const TSmNewMap& message)
{
    parts.ObjectLib.LoadFromFile(message.ObjectFile);
    parts.TileLib.LoadFromFile(message.TileFile);
    parts.RoofLib.LoadFromFile(message.RoofFile);
    parts.Map.LoadFromFile(message.MapFile, message.X, message.Y);
    // The camera takes world pixels while the map centre takes cells: cell (10, 20) becomes (320,
    // 480).
    parts.BackScreen.SetCamera(message.X * kCellWidth, message.Y * kCellHeight);
    parts.Map.SetCenter(message.X, message.Y);
    parts.BackScreen.Surface().Clear(0);
}

void ApplyWeather(TBackScreen& screen, const TSmWeather& message)
{
    screen.StartWeather(
        message.Kind, message.FallStep, message.MaxParticles, message.DrawValue, message.Duration);
}

void ApplyShake(TBackScreen& screen, const TSmShake& message)
{
    if (message.Kind == 1)
        screen.StartShake(message.Duration, 4);
}

} // namespace kesto
