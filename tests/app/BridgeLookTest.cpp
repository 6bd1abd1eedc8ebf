// A zone's bridge drawn as the real game draws it: soldiers standing under the raised plank or on
// the lowered one stay visible (the plank sorts at its hinge, behind them), and the plank shows
// its own wood, not the soil's brown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenRender.h"
#include "PlayedGame.h"
#include "army/BattleZone.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "content/loading/ShippedContent.h"
#include "engine/render/SpriteDisplay.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/TerrainWorld.h"

using engine::Rgba32;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kWidth = 360, kHeight = 640;
constexpr int kTolerance = 6;

class BridgeLook : public ::testing::Test {
protected:
    void SetUp() override { zone = game.Content().BattleZones().front(); }

    // The zone counts its enemies only while a soldier of the army stands in it.
    void Conquer() {
        std::vector<GuyController*> enemies(session->Content().army.badGuys->Pooled().begin(),
                                            session->Content().army.badGuys->Pooled().end());
        for (GuyController* enemy : enemies)
            enemy->_maxTimeInCombat = 0; // worn out: dies at its next step
        session->Content().army.goodGuys->Get(zone->Node().Position());
        for (int i = 0; i < 180 && !zone->Conquered(); ++i)
            game.stepper->Step(nullptr);
        ASSERT_TRUE(zone->Conquered());
        for (int i = 0; i < 90; ++i)
            game.stepper->Step(nullptr); // the bridge swings down and settles
    }

    float ZoneTop() const { return zone->Node().Position().y + BattleZone::Height * 0.5f; }

    // Puts soldiers in a row at height `y` across the zone's exit and the camera in front of them,
    // and draws the frame; returns how many of them show their colour.
    int VisibleSoldiersAt(float y, int count) {
        GuyPool& army = *session->Content().army.goodGuys;
        army.ReturnAllPooled();
        std::vector<GuyController*> row;
        for (int i = 0; i < count; ++i) {
            const float x = zone->Node().Position().x - 2.0f +
                            4.0f * static_cast<float>(i) / static_cast<float>(count - 1);
            row.push_back(army.Get(Vec3{x, y, 0}));
        }
        engine::SceneNode& rig = *session->Content().camera->Node().Parent();
        rig.SetPosition({0, y, rig.Position().z});
        // Conquering the only zone of level 1 wins it, and the won window would hide the row.
        session->Content().wonWindow->SetActive(false);
        const engine::Texture picture = offscreen::Render(session->Scene());
        int seen = 0;
        for (const GuyController* guy : row) {
            const auto* figure = guy->Node().FindChild("Figure")->GetComponent<engine::SpriteDisplay>();
            const Rgba32 colour = offscreen::ToBytes(figure->color);
            const Vec2 at = offscreen::PixelOf(session->Scene(), guy->Node().Position());
            const int r = 4;
            if (offscreen::Share(picture, static_cast<int>(at.x) - r, static_cast<int>(at.y) - r,
                                 static_cast<int>(at.x) + r, static_cast<int>(at.y) + r,
                                 [colour](Rgba32 c) { return offscreen::Near(c, colour, kTolerance); }) > 0.1)
                ++seen;
        }
        return seen;
    }

    PlayedGame game{{kWidth, kHeight}};
    GameSceneSession* session = game.session.get();
    BattleZone* zone = nullptr;
};

} // namespace

TEST_F(BridgeLook, SoldiersStayVisibleUnderTheRaisedPlankAndOnTheLoweredOne) {
    ASSERT_FALSE(zone->Conquered());
    EXPECT_EQ(VisibleSoldiersAt(ZoneTop() - 0.6f, 5), 5) << "under the raised plank";

    Conquer();
    EXPECT_EQ(VisibleSoldiersAt(ZoneTop() - 0.2f, 5), 5) << "on the lowered plank";
}

TEST_F(BridgeLook, ThePlankIsNotSoilColoured) {
    Conquer();
    session->Content().army.goodGuys->ReturnAllPooled();
    engine::SceneNode& rig = *session->Content().camera->Node().Parent();
    rig.SetPosition({0, ZoneTop(), rig.Position().z});
    const engine::Texture picture = offscreen::Render(session->Scene());
    if (const char* keep = std::getenv("CARVE_KEEP_PICTURES"))
        picture.SavePng(std::string(keep) + "/bridge.png");
    const Vec2 a =
        offscreen::PixelOf(session->Scene(), {zone->Node().Position().x - 2.5f, ZoneTop() - 0.6f, 0});
    const Vec2 b =
        offscreen::PixelOf(session->Scene(), {zone->Node().Position().x + 2.5f, ZoneTop() + 0.6f, 0});
    const Rgba32 soil = offscreen::ToBytes(ShippedContent::Data().colours.soil);
    const double soilShare = offscreen::Share(
        picture, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
        [soil](Rgba32 c) { return offscreen::Near(c, soil, kTolerance); });
    EXPECT_LT(soilShare, 0.25)
        << "the lowered plank is drawn in its own wood (soil shows only between boards)";
    const Rgba32 sky = offscreen::ToBytes(session->Content().camera->background);
    const double skyShare =
        offscreen::Share(picture, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                         static_cast<int>(b.y), [sky](Rgba32 c) { return offscreen::Near(c, sky, 3); });
    EXPECT_LT(skyShare, 0.2) << "and covers the exit";
}

// The lowered plank covers the exit up to its far end: no soil may be left hidden under it. A
// cave carved just above the plank's far edge, as a player sees it, lets the army through.
TEST_F(BridgeLook, ACaveCarvedJustAboveTheLoweredPlankLetsTheArmyThrough) {
    Conquer();
    session->Content().wonWindow->SetActive(false);
    const float plankTop = ZoneTop() + 0.75f; // hinged 0.75 below the zone's top, 1.5 long
    const Vec2 o = session->Content().terrain->GetPosition();
    const float x = zone->Node().Position().x;
    // A tap just above the plank's edge, then a tunnel up from it.
    TestClip cave = TestClip::Capsule(Vec2{x, plankTop + 0.5f} - o, Vec2{x, plankTop + 6.0f} - o, 0.6f);
    session->Content().terrain->ExecuteClip(cave);
    GuyPool& army = *session->Content().army.goodGuys;
    army.ReturnAllPooled();
    // Under the opening: soldiers push straight up, so those beside it would stay under the soil
    // either side of it, as under any tunnel.
    for (int i = 0; i < 8; ++i)
        army.Get(Vec3{x + (i % 2 == 0 ? -0.2f : 0.2f), ZoneTop() - 1.0f - 0.45f * static_cast<float>(i), 0});
    int through = 0;
    for (int frame = 0; frame < 300 && through < 6; ++frame) {
        game.stepper->Step(nullptr);
        through = 0;
        for (const GuyController* guy : army.Pooled())
            through += guy->Node().Position().y > plankTop + 1.0f ? 1 : 0;
    }
    EXPECT_GE(through, 6) << "soldiers stayed under the plank, held by soil it hides";
}

// Soldiers stopped at the far end of a lowered plank stand where the soil stops them, on the open
// ground past its last board: none stands over that board, so the bridge reads to its end.
TEST_F(BridgeLook, SoldiersStoppedPastTheLoweredPlankLeaveItsLastBoardInSight) {
    Conquer();
    const float plankTop = ZoneTop() + 0.75f; // hinged 0.75 below the zone's top, 1.5 long
    GuyPool& army = *session->Content().army.goodGuys;
    army.ReturnAllPooled();
    const float x = zone->Node().Position().x;
    for (int i = 0; i < 12; ++i) // a row's worth: a bigger crowd stands on the bridge behind it
        army.Get(Vec3{x - 2.2f + 0.4f * static_cast<float>(i),
                      ZoneTop() - 1.0f - 0.3f * static_cast<float>(i % 2), 0});
    for (int frame = 0; frame < 240; ++frame)
        game.stepper->Step(nullptr);
    int stopped = 0;
    for (const GuyController* guy : army.Pooled())
        stopped += guy->Node().Position().y > plankTop - 0.5f ? 1 : 0;
    ASSERT_GE(stopped, 10) << "the soldiers climbed to the soil past the plank";

    engine::SceneNode& rig = *session->Content().camera->Node().Parent();
    rig.SetPosition({0, plankTop, rig.Position().z});
    session->Content().wonWindow->SetActive(false);
    const engine::Texture picture = offscreen::Render(session->Scene());
    if (const char* keep = std::getenv("CARVE_KEEP_PICTURES"))
        picture.SavePng(std::string(keep) + "/bridge-far-end.png");
    // The last board, between the rails, under the flag's pole only where it stands.
    const Vec2 a = offscreen::PixelOf(session->Scene(), {x - 2.4f, plankTop - 0.27f, 0});
    const Vec2 b = offscreen::PixelOf(session->Scene(), {x - 0.3f, plankTop - 0.03f, 0});
    const Rgba32 soldier = offscreen::ToBytes(session->Content().data->colours.goodGuy);
    const double covered = offscreen::Share(picture, static_cast<int>(a.x), static_cast<int>(a.y),
                                            static_cast<int>(b.x), static_cast<int>(b.y),
                                            [soldier](Rgba32 c) { return offscreen::Near(c, soldier, 40); });
    EXPECT_LT(covered, 0.03) << "soldiers are drawn over the plank's last board";
}
