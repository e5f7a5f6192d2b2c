// Cells, directions and angles of the world: the geometry helpers every world part shares.
#pragma once

#include <cstdint>

namespace kesto {

/// Directions 0..7 clockwise from north (0 north, 2 east, 4 south, 6 west); 8 means none.
inline constexpr uint8_t kNoDirection = 8;
inline constexpr int kCellWidth = 32;
inline constexpr int kCellHeight = 24;

/// Moves the cell one step in `dir`; any value other than 0..7 leaves it where it is.
void StepInDirection(int dir, int32_t& x, int32_t& y);

/// The direction from cell 1 to cell 2; equal cells give 4 (south).
int DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

/// The compass angle 0..359 (0 north, 90 east) from point 1 towards point 2.
int AngleBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

/// The direction an angle points to: (angle + 22) div 45, 8 wrapping to 0; 360 or more gives 0.
int AngleToDirection(int angle);

/// Turns `angle` toward `target` by at most `maxStep` degrees, the shorter way round; result 0..359.
int TurnAngleToward(int angle, int target, int maxStep);

/// The rounded straight distance between two cells of 16-bit coordinates; 1000 when they are more than
/// 255 cells apart on either axis.
int CellDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

} // namespace kesto
