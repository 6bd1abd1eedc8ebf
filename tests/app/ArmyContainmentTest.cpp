// The army stays in the soil's column and climbs only through the zones: tunnels dug out through
// both side edges of the soil and up beside every zone's walls lead nowhere. Before the column
// had stone along its sides and the zones' walls reached its edges, soldiers walked out of the
// soil and climbed for ever, or climbed past a zone whose bridge was still up, and the level
// could never end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "OffscreenRender.h"
#include "app/desktop/FrameStepper.h"
#include "app/headless/GameSceneSession.h"
#include "army/BattleZone.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "commons/utilities/SerializationUtility.h"
#include "content/loading/ShippedContent.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PersistentData.h"
#include "feedback/LevelPalette.h"
#include "flow/PlayerData.h"
#include "level/AdLevelManager.h"
#include "level/LevelManager.h"
#include "level/SectionManager.h"
#include "support/TemporaryDataFolder.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/TerrainWorld.h"

using engine::Vec2;

namespace {

constexpr float kTunnelRadius = 0.6f;   // the carving tool's
constexpr float kBesideTheWalls = 3.8f; // between a zone's pit (2.95) and the soil's edge (4.5)
constexpr int kMaxFrames = 2400;        // 40 s: time for the army to climb the tallest level's tunnels
constexpr int kStillFrames = 300;       // the front has not climbed for 5 s: the army is held

Vec2 Flat(engine::Vec3 p) {
    return {p.x, p.y};
}

struct Case {
    GameMode mode;
    int level;
};

std::string Name(const Case& c) {
    return c.mode == GameMode::Advert ? std::string("Advert") : "Level" + std::to_string(c.level);
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << Name(c);
}

// The first level of levels 1 to 30 with each shape (sections before a zone, zones), and the advert.
std::vector<Case> Cases() {
    SectionManager table;
    table._levelData = ShippedContent::Data().levels.table;
    table._defaultData = ShippedContent::Data().levels.defaultData;
    std::vector<Case> cases;
    std::set<std::pair<int, int>> seen;
    for (int level = 1; level <= 30; ++level) {
        const LevelData shape = table.GetLevelData(level);
        // The tutorial has its own section: a shape of its own.
        const int sections = level == 1 ? 0 : shape.InterSectionsCount();
        if (seen.insert({sections, shape.BattleZonesCount()}).second)
            cases.push_back({GameMode::Game, level});
    }
    cases.push_back({GameMode::Advert, 1});
    return cases;
}

class ArmyContainmentTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::Analytics::Set(nullptr);
        engine::PersistentData::SetPath(folder.Path());
        Thornvale::Commons::Utilities::SerializationUtility::SaveToPersistentDataPath(
            "player.data", PlayerData{GetParam().level});
        engine::Random::Seed(1);
        SessionOptions options;
        options.headless = true;
        options.dataFolder = folder.Path();
        options.mode = GetParam().mode;
        session = std::make_unique<GameSceneSession>(options);
        session->Scene().SetScreen({360, 640});
        stepper = std::make_unique<FrameStepper>(*session, options.frameTime);
        do
            stepper->Step(nullptr);
        while (!LevelComplete());
        _caveTop = Front();
    }

    bool LevelComplete() const {
        const GameContent& content = session->Content();
        return content.levelManager ? content.levelManager->LevelComplete()
                                    : content.adLevelManager->LevelComplete();
    }
    const GuyPool& Army() const { return *session->Content().army.goodGuys; }
    const std::vector<BattleZone*>& Zones() const { return session->Content().BattleZones(); }

    // The highest soldier: the top of the army's cave.
    float Front() const {
        float front = -1e9f;
        for (const GuyController* guy : Army().Pooled())
            front = std::max(front, guy->Node().Position().y);
        return front;
    }

    // A tunnel of the carving tool's width between two world points.
    void Dig(Vec2 from, Vec2 to) {
        const Vec2 o = session->Content().terrain->GetPosition();
        TestClip tunnel = TestClip::Capsule(from - o, to - o, kTunnelRadius);
        session->Content().terrain->ExecuteClip(tunnel);
    }

    // Where a soldier stands that it must never reach, or nothing.
    std::string Escape() const {
        const float edge = session->Content().data->terrain.Width() * 0.5f;
        for (const GuyController* guy : Army().Pooled()) {
            const Vec2 at = Flat(guy->Node().Position());
            std::ostringstream where;
            where << "a soldier at (" << at.x << ", " << at.y << ")";
            if (std::abs(at.x) > edge)
                return where.str() + " is outside the soil's side edge " + std::to_string(edge);
            for (const BattleZone* zone : Zones()) {
                const float top = zone->Node().Position().y + BattleZone::Height * 0.5f;
                if (!zone->Conquered() && at.y > top)
                    return where.str() + " is above a zone still held, whose top is at " +
                           std::to_string(top);
            }
        }
        return {};
    }

    // The top of the army's cave, where the tunnels start: soldiers push upward, so every tunnel
    // rises from there.
    Vec2 Cave() const { return {0.0f, _caveTop}; }

    // Plays until the front has not climbed for a while, checking every frame that no soldier is
    // where it must never be.
    void ClimbUntilHeld() {
        float mark = _caveTop;
        int still = 0;
        for (int frame = 0; frame < kMaxFrames && still < kStillFrames; ++frame) {
            stepper->Step(nullptr);
            const std::string escape = Escape();
            ASSERT_TRUE(escape.empty()) << escape << " after " << frame << " frames";
            const float front = Front();
            if (front > mark + 0.25f) {
                mark = front;
                still = 0;
            } else {
                ++still;
            }
        }
        EXPECT_EQ(still, kStillFrames)
            << "the army kept climbing for " << kMaxFrames << " frames, up to " << mark;
        EXPECT_GT(mark, _caveTop + 2.0f) << "the army climbed into the tunnels";
    }

    TemporaryDataFolder folder;
    std::unique_ptr<GameSceneSession> session;
    std::unique_ptr<FrameStepper> stepper;
    float _caveTop = 0.0f;
};

} // namespace

TEST_P(ArmyContainmentTest, TunnelsOutThroughBothSideEdgesEndAtStone) {
    const float edge = session->Content().data->terrain.Width() * 0.5f;
    for (const float side : {-1.0f, 1.0f})
        Dig(Cave(), {side * (edge + 1.0f), Cave().y + 3.0f});
    ClimbUntilHeld();
    // The stone that holds them is drawn where the tunnels end.
    const engine::Texture picture = offscreen::Render(session->Scene());
    // In the colour of the level's band (the advert mode's level is of the first).
    const std::vector<PaletteBand> bands = session->Content().data->colours.AllBands();
    const int level = GetParam().mode == GameMode::Advert ? 0 : GetParam().level;
    const engine::Rgba32 stone = offscreen::ToBytes(bands[LevelPalette::BandOf(bands, level)].wall);
    for (const float side : {-1.0f, 1.0f}) {
        const engine::Vec3 at{side * (edge + TerrainContent::kSideWallThickness * 0.5f), Cave().y + 2.0f,
                              0.0f};
        EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(picture, session->Scene(), at), stone))
            << "no stone is drawn at the side edge x = " << at.x;
    }
}

TEST_P(ArmyContainmentTest, TunnelsBesideEveryZoneWallLeadNowhere) {
    ASSERT_FALSE(Zones().empty());
    const float above = Zones().back()->Node().Position().y + BattleZone::Height;
    for (const float side : {-1.0f, 1.0f}) {
        Dig(Cave(), {side * kBesideTheWalls, Cave().y + 2.0f});
        Dig({side * kBesideTheWalls, Cave().y + 2.0f}, {side * kBesideTheWalls, above});
    }
    ClimbUntilHeld();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArmyContainmentTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return Name(info.param); });
