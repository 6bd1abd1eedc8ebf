// The levels the shipped content makes, built by the real level builder with the default seed:
// each of levels 1 to 100 fits in the soil with its pieces one above the other, no two levels in
// a row after the tutorial have the same shape, and later levels are longer and hold more enemies.
//
// CARVE_PRINT_CURVE=1 build/tests/content_tests --gtest_filter=LevelCurve.PrintsTheCurveWhenAsked
// prints the curve as the table of docs/CONTENT.md; CARVE_PRINT_CURVE=FOLDER prints the curve of
// the content files in FOLDER (a designer's --content folder) instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "army/BattleZone.h"
#include "army/GuyPool.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/ShippedContent.h"
#include "level/LevelManager.h"
#include "level/Section.h"
#include "level/SectionManager.h"
#include "support/GameWorld.h"

namespace {

constexpr int kLastLevel = 100;
constexpr int kLevelsPerCase = 20;

struct BuiltLevel {
    int level = 0;
    LevelData shape;
    int sections = 0;
    int recruits = 0;
    std::vector<int> enemies; // per zone, lowest first
    float top = 0.0f;         // of the highest piece

    int TotalEnemies() const {
        int total = 0;
        for (int e : enemies)
            total += e;
        return total;
    }
};

// Builds `level` and checks its pieces: each one's footprint starts where the one below ends.
BuiltLevel Build(GameWorld& world, int level) {
    const GameData& data = *world.content->data;
    LevelManager& manager = *world.content->levelManager;
    // As the play state does before a build: the last level's enemies go back to their pool.
    world.content->army.badGuys->ReturnAllPooled();
    manager.BuildLevel(level, data.sections.start.army);
    world.Frames(1);
    BuiltLevel built;
    built.level = level;
    built.shape = level <= 1 ? LevelData(1, 1) : world.content->sectionManager->GetLevelData(level);
    float expectedBottom = 0.0f;
    std::size_t next = 0;
    const std::vector<Section*>& sections = manager.Sections();
    for (const BattleZone* zone : manager.BattleZones()) {
        for (int j = 0; j < built.shape.InterSectionsCount() && next < sections.size(); ++j, ++next) {
            const Section& s = *sections[next];
            const float centre = s.Node().Position().y;
            EXPECT_NEAR(centre - s.Height() * 0.5f, expectedBottom, 1e-3f)
                << "level " << level << ", " << s.Node().Name();
            expectedBottom = centre + s.Height() * 0.5f;
            built.recruits += s.NeutralGuyCount();
            ++built.sections;
        }
        const float centre = zone->Node().Position().y;
        EXPECT_NEAR(centre - BattleZone::Height * 0.5f, expectedBottom, 1e-3f)
            << "level " << level << ", a zone";
        expectedBottom = centre + BattleZone::Height * 0.5f;
        built.enemies.push_back(zone->TotalBadGuys());
    }
    EXPECT_EQ(next, sections.size()) << "level " << level << ": every section is placed";
    built.top = expectedBottom;
    return built;
}

std::string ShapeText(const LevelData& shape) {
    return std::to_string(shape.BattleZonesCount()) + " x " + std::to_string(shape.InterSectionsCount());
}

void Print(const std::vector<BuiltLevel>& levels) {
    std::printf("| level | zones x sections before each | column height | recruits | enemies per zone |\n");
    std::printf("|---:|---|---:|---:|---|\n");
    for (const BuiltLevel& b : levels) {
        std::string enemies;
        for (int e : b.enemies)
            enemies += (enemies.empty() ? "" : " + ") + std::to_string(e);
        std::printf("| %d | %s | %.0f | %d | %s |\n", b.level, ShapeText(b.shape).c_str(), b.top, b.recruits,
                    enemies.c_str());
    }
}

} // namespace

class LevelCurveRange : public testing::TestWithParam<int> {};

// Builds are split into runs of kLevelsPerCase, one test case each, so they run side by side.
TEST_P(LevelCurveRange, EveryLevelBuildsInsideTheSoilWithItsPiecesOneAboveTheOther) {
    GameWorld world;
    world.Frames(1);
    const GameData& data = *world.content->data;
    for (int level = GetParam(); level < GetParam() + kLevelsPerCase; ++level) {
        const BuiltLevel b = Build(world, level);
        EXPECT_EQ(b.sections, b.shape.SectionsCount()) << "level " << level;
        EXPECT_LE(b.top, data.terrain.Top() - data.terrain.BlockSize())
            << "level " << level << " stays inside the soil";
        EXPECT_EQ(world.content->levelManager->BattleZones().back(), world.content->finalZone);
        for (int e : b.enemies)
            EXPECT_LE(e, 100) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCurveRange, testing::Range(1, kLastLevel + 1, kLevelsPerCase),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "To" +
                                    std::to_string(info.param + kLevelsPerCase - 1);
                         });

TEST(LevelCurve, NoTwoLevelsInARowHaveTheSameShape) {
    GameWorld world;
    SectionManager& supply = *world.content->sectionManager;
    // Level 1 is the tutorial section and its zone; level 2, the first of random sections, keeps
    // that shape, as the tutorial and the README's picture expect.
    for (int level = 3; level <= ContentLoader::kMaxTableLevel; ++level)
        ASSERT_NE(supply.GetLevelData(level), supply.GetLevelData(level - 1))
            << "levels " << level - 1 << " and " << level;
}

TEST(LevelCurve, LaterLevelsAreLongerAndHoldMoreEnemies) {
    GameWorld world;
    world.Frames(1);
    for (auto [early, late] : {std::pair{5, 30}, std::pair{10, 50}, std::pair{30, 90}}) {
        const BuiltLevel a = Build(world, early);
        const BuiltLevel b = Build(world, late);
        EXPECT_GT(b.sections, a.sections) << early << " / " << late;
        EXPECT_GT(b.TotalEnemies(), a.TotalEnemies()) << early << " / " << late;
        EXPECT_GT(b.top, a.top) << early << " / " << late;
    }
}

TEST(LevelCurve, PrintsTheCurveWhenAsked) {
    const char* asked = std::getenv("CARVE_PRINT_CURVE");
    if (!asked)
        GTEST_SKIP() << "set CARVE_PRINT_CURVE=1 (or a content folder) to print the curve";
    GameWorld world(false);
    if (std::string(asked) != "1")
        world.data = ShippedContent::Load(asked);
    world.Build();
    world.Frames(1);
    std::vector<BuiltLevel> levels;
    for (int level = 1; level <= kLastLevel; ++level)
        levels.push_back(Build(world, level));
    Print(levels);
}
