// A whole fight on the real physics and soil: the army digs-in tunnel leads from its start cave up
// into a zone's pit, the armies meet, the zone is conquered (or the army dies), and everything that
// died is back in its pool with a splat where it fell.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "army/AreaSpawner.h"
#include "army/BloodSplatPool.h"
#include "army/ZoneWorld.h"
#include "engine/physics/Body2D.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kArmy = 20;
constexpr int kEnemies = 10;
constexpr int kFrameLimit = 3000; // 60 s of game time

struct Outcome {
    int frames = 0; // until conquest or the army's end
    bool conquered = false;
    float fastestGuy = 0.0f;         // units per second, over every guy and frame
    float highestBeforeOpen = -1e9f; // of any player guy while the barrier held
    std::vector<Vec3> splats;
};

struct Battle {
    ZoneWorld w;

    Battle() {
        w.soil.Carve({-2.9f, 2.1f}, {2.9f, 6.9f});   // the start cave
        w.soil.Carve({-0.45f, 6.8f}, {0.55f, 8.4f}); // the tunnel the finger dug up into the pit
        w.soil.Carve({-2.9f, 20.9f}, {2.9f, 28.9f}); // the way on beyond the zone's exit
        w.Init(kEnemies);
        engine::SceneNode* start = w.world.scene.CreateNode("Start");
        start->SetPosition({0, 4.5f, 0});
        auto* spawner = start->AddComponent<AreaSpawner>();
        spawner->_count = kArmy;
        spawner->_radius = 2.0f;
        spawner->_pool = w.world.assets.goodGuys.get();
        spawner->Spawn();
    }

    GuyPool& Army() { return *w.world.assets.goodGuys; }
    GuyPool& Enemies() { return *w.world.assets.badGuys; }

    float FastestNow() {
        float fastest = 0.0f;
        for (GuyPool* pool : {&Army(), &Enemies()})
            for (GuyController* guy : pool->Pooled())
                fastest = std::max(fastest, guy->GetComponent<engine::Body2D>()->Velocity().Magnitude());
        return fastest;
    }

    Outcome Run() {
        Outcome out;
        auto* barrier = w.zone->Node().FindChild("Barrier")->GetComponent<engine::Collider2D>();
        while (out.frames < kFrameLimit && !w.zone->Conquered() && Army().Pooled().Count() > 0) {
            w.world.Frames();
            ++out.frames;
            out.fastestGuy = std::max(out.fastestGuy, FastestNow());
            if (barrier->Enabled())
                for (GuyController* guy : Army().Pooled())
                    out.highestBeforeOpen = std::max(out.highestBeforeOpen, guy->Node().Position().y);
        }
        out.conquered = w.zone->Conquered();
        for (BloodSplat* splat : w.world.assets.bloodSplats->Pooled())
            out.splats.push_back(splat->Node().Position());
        return out;
    }
};

TEST(BattleScenario, TwentySoldiersTakeAZoneOfTenAndEveryDeadSoldierLeavesASplatWhereItFell) {
    Battle battle;
    const Outcome out = battle.Run();
    ASSERT_LT(out.frames, kFrameLimit) << "the fight must end";
    EXPECT_TRUE(out.conquered) << "twenty against ten: the army wins";
    EXPECT_EQ(battle.w.zone->RemainingBadGuys(), 0);

    int dead = 0;
    for (GuyPool* pool : {&battle.Army(), &battle.Enemies()}) {
        EXPECT_EQ(
            pool->Pooled().Count() +
                [&] {
                    std::size_t inactive = 0;
                    for (GuyController* guy : pool->All())
                        inactive += guy->Node().ActiveSelf() ? 0 : 1;
                    return inactive;
                }(),
            pool->All().Count())
            << "every guy is either in play or back in its pool";
        for (GuyController* guy : pool->All()) {
            if (guy->Node().ActiveSelf())
                continue;
            ++dead;
            const Vec3 fell = guy->Node().Position();
            EXPECT_TRUE(std::any_of(out.splats.begin(), out.splats.end(), [&](Vec3 s) {
                return s == Vec3{fell.x, fell.y, 0};
            })) << "no splat where a guy fell";
        }
    }
    EXPECT_EQ(dead, static_cast<int>(out.splats.size()));
    EXPECT_GE(dead, kEnemies) << "every enemy died";
    EXPECT_LT(battle.Army().Pooled().Count(), static_cast<std::size_t>(kArmy)) << "not without losses";

    // While the zone held, its barrier kept the army inside.
    const float barrierBottom = ZoneWorld::kZoneY + BattleZone::Height * 0.5f - 0.75f;
    EXPECT_LT(out.highestBeforeOpen, barrierBottom);
    // The speeds the game gives soldiers, which the tunnelling test covers with a margin.
    EXPECT_LT(out.fastestGuy, 7.5f);

    // Once the barrier opens the survivors walk out through the exit.
    battle.w.world.Frames(300);
    float highest = -1e9f;
    for (GuyController* guy : battle.Army().Pooled())
        highest = std::max(highest, guy->Node().Position().y);
    EXPECT_GT(highest, barrierBottom + 1.0f);
}

TEST(BattleScenario, ReplaysExactlyFromTheSameSeed) {
    Battle first;
    const Outcome a = first.Run();
    Battle second;
    const Outcome b = second.Run();
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.splats, b.splats);
}

} // namespace
