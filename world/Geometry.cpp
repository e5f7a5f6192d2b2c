// Geometry helpers of the world.
#include "world/Geometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kesto {

namespace {

    // Steps between cells, measures direction, angle and distance from one point to another, and
    // turns a heading by a limited amount. Directions share the clockwise numbering that orders
    // the step table, and computed angles are brought back to 0..359 by one helper. Nothing here
    // keeps state, so calls may come in any order.
    struct TStep {
        int Dx;
        int Dy;
    };

    constexpr TStep kSteps[8]
        = { { 0, -1 }, { 1, -1 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { -1, 1 }, { -1, 0 }, { -1, -1 } };

    int Normalized(int angle)
    {
        angle %= 360;
        return angle < 0 ? angle + 360 : angle;
    }

} // namespace

void StepInDirection(int dir, int32_t& x, int32_t& y)
{
    if (dir < 0 || dir > 7)
        return;
    x += kSteps[dir].Dx;
    y += kSteps[dir].Dy;
}

int DirectionTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    double theta = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);
    if (theta == 0.0)
        return x1 == x2 && y1 == y2 ? 4 : 2;
    constexpr double pi = std::numbers::pi;
    constexpr double eighth = pi / 8;
    // East is centred on 0 and the others follow clockwise every quarter of pi (y grows downward).
    if (theta > 7 * eighth || theta <= -7 * eighth)
        return 6;
    // Due south theta is pi/2, so (pi/2 - pi/8) / (pi/4) = 1.5 rounds up to 2, and 2 + 2 gives
    // direction 4.
    int sector = static_cast<int>(std::ceil((theta - eighth) / (pi / 4))); // -3..3, 0 = east
    return (sector + 2 + 8) % 8;
}

int AngleBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The vector runs from point 2 back to point 1, hence the quarter turn taken off below: due
    // east gives 180 - 90 = 90.
    double phi = std::atan2(static_cast<double>(y1) - y2, static_cast<double>(x1) - x2);
    long angle = std::lround((phi - std::numbers::pi / 2) * 180 / std::numbers::pi);
    return Normalized(static_cast<int>(angle));
}

int AngleToDirection(int angle)
{
    if (angle >= 360)
        return 0;
    int dir = (angle + 22) / 45;
    return dir == 8 ? 0 : dir;
}

int TurnAngleToward(int angle, int target, int maxStep)
{
    if (angle == target)
        return angle;
    // Below 180 the short way is clockwise: from 350 toward 10 by 20, d is 160 and the angle grows
    // to 370, which wraps to 10.
    int d = Normalized(angle - target + 180);
    if (d >= 180)
        angle = d - maxStep >= 180 ? angle - maxStep : target;
    else
        angle = d + maxStep <= 180 ? angle + maxStep : target;
    return Normalized(angle);
}

int CellDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int dx = std::abs(static_cast<int>(static_cast<uint16_t>(x1)) - static_cast<uint16_t>(x2));
    int dy = std::abs(static_cast<int>(static_cast<uint16_t>(y1)) - static_cast<uint16_t>(y2));
    if (dx > 255 || dy > 255)
        return 1000;
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
}

} // namespace kesto
