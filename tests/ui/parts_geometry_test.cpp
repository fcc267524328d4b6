// Where the parts window opens and which part a point falls on.
#include "ui/parts/parts_geometry.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(PartsGeometry, APointFallsOnTheFirstPartWhoseRectangleHoldsIt) {
    struct Case {
        PartsPoint point;
        std::optional<int> part;
    };
    const Case cases[] = {
        {{55, 27}, 0},  {{79, 51}, 0},   {{81, 27}, 1},    {{80, 27}, {}}, {{157, 51}, 3},
        {{55, 65}, 4},  {{60, 200}, 20}, {{157, 214}, 23}, {{54, 27}, {}}, {{55, 26}, {}},
        {{60, 53}, {}}, {{158, 27}, {}}, {{60, 215}, {}},  {{0, 0}, {}},   {{-5, 100}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PartAt(c.point), c.part) << c.point.x << "," << c.point.y;
}

TEST(PartsGeometry, TheWindowDocksLeftOfTheMainWindowWhereThereIsRoom) {
    const PartsRect main = {300, 100, 1325, 801};
    EXPECT_EQ(PartsWindowOrigin(main, 1920).x, 165);
    EXPECT_EQ(PartsWindowOrigin(main, 1920).y, 230);
    // A 1024-pixel screen, or a main window closer than 135 to the left edge.
    EXPECT_EQ(PartsWindowOrigin(main, 1024).x, 2);
    EXPECT_EQ(PartsWindowOrigin({100, 100, 1125, 801}, 1920).x, 2);
    EXPECT_EQ(PartsWindowOrigin({135, 0, 1160, 701}, 1920).x, 0);
    EXPECT_EQ(PartsWindowOrigin({135, 0, 1160, 701}, 1160).x, 2);
    EXPECT_EQ(2 + kMainWindowOffsetFromParts, 137);
}

TEST(PartsGeometry, TheWindowIsKeptInsideTheWorkArea) {
    const PartsRect area = {0, 0, 1024, 768};
    struct Case {
        PartsPoint origin;
        int width, height;
        PartsPoint kept;
    };
    const Case cases[] = {
        {{2, 230}, 199, 206, {2, 230}},    // fits
        {{2, 700}, 199, 206, {2, 562}},    // past the bottom: ends at it
        {{900, 10}, 199, 206, {825, 10}},  // past the right edge
        {{2, 10}, 199, 900, {2, 0}},       // taller than the work area
        {{-50, -20}, 199, 206, {0, 0}},    // before its start
    };
    for (const Case& c : cases) {
        const PartsPoint kept = KeptInside(c.origin, c.width, c.height, area);
        EXPECT_EQ(kept.x, c.kept.x) << c.origin.x << "," << c.origin.y;
        EXPECT_EQ(kept.y, c.kept.y) << c.origin.x << "," << c.origin.y;
    }
}

}  // namespace
}  // namespace corvane
