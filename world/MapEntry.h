// The world's side of entering a map and of the weather and shake messages.
#pragma once

namespace kesto {

class TBackScreen;
class TMap;
class TObjectDataList;
class TTileDataList;
struct TSmNewMap;
struct TSmShake;
struct TSmWeather;

/// The world objects a map entry loads.
struct TMapParts {
    TMap& Map;
    TTileDataList& TileLib;
    TObjectDataList& ObjectLib;
    TObjectDataList& RoofLib;
    TBackScreen& BackScreen;
};

/// Loads the object, tile and roof libraries and the map named by the message (names are resolved
/// inside the game folder; a refused or missing name loads nothing), puts the camera on the start cell,
/// centres the map view there and clears the back buffer. A damaged map raises EKesto("Map ERROR")
/// before the camera moves.
void EnterMap(const TMapParts& parts, const TSmNewMap& message);

/// Starts the weather the message describes.
void ApplyWeather(TBackScreen& screen, const TSmWeather& message);

/// Kind 1 shakes the view sideways by 4 pixels for the message's duration; other kinds do nothing.
void ApplyShake(TBackScreen& screen, const TSmShake& message);

} // namespace kesto
