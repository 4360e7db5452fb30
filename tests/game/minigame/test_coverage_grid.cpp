// The coverage grid of the wiping games: a stroke wears only the cells under
// it, the clean count is kept as cells cross the line, and the changed block
// is what a texture needs to write again.
#include <gtest/gtest.h>

#include "game/minigame/kit/CoverageGrid.h"

using game::CoverageGrid;
using eng::Vector2;

namespace {

// 10 x 10 cells of 0.1 over the unit square, all dirty.
CoverageGrid Square() {
    CoverageGrid g;
    g.Reset(10, 10, {0, 0}, {1, 1}, [](Vector2) { return 1.0f; });
    int c0, r0, c1, r1;
    g.TakeChanges(&c0, &r0, &c1, &r1);
    return g;
}

}  // namespace

TEST(CoverageGrid, AStrokeWearsOnlyTheCellsWithinReachAndReportsTheBlockItChanged) {
    CoverageGrid g = Square();
    // A full pass along the bottom row.
    const int cleaned = g.Rub({0.0f, 0.05f}, {1.0f, 0.05f}, 0.06f, 1.0f);
    EXPECT_EQ(cleaned, 10);
    EXPECT_EQ(g.CleanCells(), 10);
    EXPECT_FLOAT_EQ(g.CleanShare(), 0.1f);
    for (int c = 0; c < 10; ++c) {
        EXPECT_LE(g.Amount(c, 0), CoverageGrid::CLEAN_LEVEL);
        EXPECT_FLOAT_EQ(g.Amount(c, 1), 1.0f) << "row 1 is out of reach";
    }
    int c0, r0, c1, r1;
    ASSERT_TRUE(g.TakeChanges(&c0, &r0, &c1, &r1));
    EXPECT_EQ(std::vector<int>({c0, r0, c1, r1}), std::vector<int>({0, 0, 9, 0}));
    EXPECT_FALSE(g.TakeChanges(&c0, &r0, &c1, &r1)) << "taken once";
    // Cleaning a clean cell again counts nothing.
    EXPECT_EQ(g.Rub({0.0f, 0.05f}, {1.0f, 0.05f}, 0.06f, 1.0f), 0);
    EXPECT_EQ(g.CleanCells(), 10);
}

TEST(CoverageGrid, WearFollowsTheDistanceRubbedAndAStillFingerWearsNothing) {
    struct Case {
        Vector2 a, b;
        float wear;
        float left;  // dirt left on the cell at (0.45, 0.45)
    } cases[] = {
        {{0.45f, 0.45f}, {0.45f, 0.45f}, 1.0f, 1.0f},   // held still
        {{0.40f, 0.45f}, {0.50f, 0.45f}, 1.0f, 0.5f},   // half the tool's width
        {{0.20f, 0.45f}, {0.70f, 0.45f}, 0.34f, 0.66f},  // a whole pass of a gentle cloth
        {{0.20f, 0.45f}, {0.70f, 0.45f}, 1.0f, 0.0f},   // a whole pass of a squeegee
    };
    for (const Case& c : cases) {
        CoverageGrid g = Square();
        g.Rub(c.a, c.b, 0.1f, c.wear);
        EXPECT_NEAR(g.Amount(4, 4), c.left, 1e-4f) << c.a.x << ".." << c.b.x << " wear " << c.wear;
    }
}

TEST(CoverageGrid, CellsOutsideTheShapeNeverCountAndCleanAllFinishesTheRest) {
    CoverageGrid g;
    // A disc: the corners are not part of the surface.
    g.Reset(10, 10, {-1, -1}, {1, 1}, [](Vector2 p) { return glm::length(p) < 0.9f ? 1.0f : 0.0f; });
    EXPECT_LT(g.Cells(), 100);
    EXPECT_GT(g.Cells(), 50);
    EXPECT_FALSE(g.Counts(0, 0));
    EXPECT_EQ(g.Rub({-1, -1}, {-0.8f, -1}, 0.15f, 1.0f), 0) << "a corner has nothing to clean";
    g.CleanAll();
    EXPECT_EQ(g.CleanCells(), g.Cells());
    EXPECT_FLOAT_EQ(g.CleanShare(), 1.0f);
}
