// Directions, angles and distances of the world.
#include "world/Geometry.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Checks the world's direction, angle and distance functions against fixed values. Directions
    // run clockwise from 0 in the north to 7 in the north-west, with y growing downwards, and
    // angles follow the same sense in degrees. The first test is a table of target cells around
    // (10, 10); the second makes single calls.
    struct TDirectionCase {
        const char* Name;
        int X2, Y2;
        int Expected;
    };

    class DirectionFrom10x10 : public testing::TestWithParam<TDirectionCase> { };

    TEST_P(DirectionFrom10x10, Is)
    {
        EXPECT_EQ(DirectionTo(10, 10, GetParam().X2, GetParam().Y2), GetParam().Expected);
    }

    // A cell's direction to itself is 4, the same as south. Three cells right and one down still
    // counts as east.
    INSTANTIATE_TEST_SUITE_P(Cells, DirectionFrom10x10,
        testing::Values(TDirectionCase { "Same", 10, 10, 4 }, TDirectionCase { "NorthEast", 11, 9, 1 },
            TDirectionCase { "ShallowEast", 13, 11, 2 }, TDirectionCase { "East", 12, 10, 2 },
            TDirectionCase { "West", 5, 10, 6 }, TDirectionCase { "North", 10, 3, 0 },
            TDirectionCase { "South", 10, 30, 4 }, TDirectionCase { "NorthWest", 9, 9, 7 },
            TDirectionCase { "SouthWest", 9, 11, 5 }, TDirectionCase { "SouthEast", 11, 11, 3 }),
        test::RowName {});

    TEST(Geometry, AnglesTurnsAndDistances)
    {
        // Each direction spans 45 degrees around its centre, so the borders lie at 22.5 and 337.5.
        EXPECT_EQ(AngleToDirection(22), 0);
        EXPECT_EQ(AngleToDirection(23), 1);
        EXPECT_EQ(AngleToDirection(337), 7);
        EXPECT_EQ(AngleToDirection(338), 0);
        EXPECT_EQ(AngleToDirection(360), 0);

        EXPECT_EQ(TurnAngleToward(350, 10, 20), 10);
        // The turn takes the short way through 0: 350 + 15 is 365, which wraps to 5.
        EXPECT_EQ(TurnAngleToward(350, 10, 15), 5);
        EXPECT_EQ(TurnAngleToward(10, 350, 15), 355);
        EXPECT_EQ(TurnAngleToward(90, 90, 5), 90);

        EXPECT_EQ(AngleBetween(0, 10, 0, 0), 0) << "straight above";
        EXPECT_EQ(AngleBetween(0, 0, 10, 0), 90);
        EXPECT_EQ(AngleBetween(0, 0, 0, 10), 180);
        EXPECT_EQ(AngleBetween(0, 0, -10, 0), 270);

        EXPECT_EQ(CellDistance(0, 0, 3, 4), 5);
        // A difference of 256 on an axis gives 1000 instead of the true distance; 255 is still
        // measured.
        EXPECT_EQ(CellDistance(0, 0, 256, 0), 1000);
        EXPECT_EQ(CellDistance(0, 0, 255, 0), 255);

        int32_t x = 5, y = 5;
        StepInDirection(3, x, y);
        EXPECT_EQ(x, 6);
        EXPECT_EQ(y, 6);
        StepInDirection(8, x, y);
        EXPECT_EQ(x, 6) << "no direction stays";
    }

} // namespace
} // namespace kesto
