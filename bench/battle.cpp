// Time of one game frame during a battle in one zone: N player soldiers against N enemies in the
// zone's carved pit, on the real soil and physics, with the update clock's three tick walks and the
// zone's target updates. Each frame is one physics step (0.02 s). The player's army is released in
// the pit above the enemies' rows, so everybody is fighting from the first second on.
//
// Arguments: soldiers per side, and continuous collision (0 off, as the game runs; 1 on).
// The counters give the median, 90th percentile and worst frame time in milliseconds over the
// timed frames, and how many soldiers were still standing at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "army/ArmyWorld.h"
#include "army/BattleZone.h"
#include "army/Soil.h"
#include "content/army/ZoneContent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "terrain/BoxClipper.h"

namespace {

using engine::SceneNode;
using engine::Vec2;
using engine::Vec3;

constexpr float kSpacing = 0.5f;
constexpr int kWarmUpFrames = 25; // the armies meet
constexpr int kTimedFrames = 100; // two seconds of fighting

// Rows of soldiers of one side: 10 a row up to 100 a side (the content's zone), 20 beyond.
int PerRow(int perSide) {
    return perSide <= 100 ? 10 : 20;
}
int Rows(int perSide) {
    return (perSide + PerRow(perSide) - 1) / PerRow(perSide);
}

// The content's zone, its pit, walls, barrier and engage area widened to hold both sides.
std::unique_ptr<SceneNode> ArenaZone(ArmyAssets& assets, int perSide) {
    auto tree = ZoneContent::MakeBattleZone(*assets.goodGuys, *assets.badGuys);
    if (perSide <= 100)
        return tree;
    const float width = PerRow(perSide) * kSpacing + 0.9f;
    const float height = 2.0f * Rows(perSide) * kSpacing + 2.4f;
    auto* zone = tree->GetComponent<BattleZone>();
    zone->_maxGuysPerRow = PerRow(perSide);
    zone->_engageZoneSize = {width + 2.0f, height + 2.0f};
    SceneNode* pit = tree->FindChild("Pit");
    pit->SetLocalPosition({0, 0.2f, 0});
    pit->GetComponent<BoxClipper>()->_width = width;
    pit->GetComponent<BoxClipper>()->_height = height;
    for (const char* name : {"LeftWall", "RightWall"}) {
        SceneNode* wall = tree->FindChild(name);
        wall->SetLocalPosition({(name[0] == 'L' ? -1.0f : 1.0f) * (width * 0.5f + 0.3f), 0, 0});
        wall->GetComponent<engine::BoxCollider2D>()->size = {0.6f, height + 2.0f};
    }
    SceneNode* barrier = tree->FindChild("Barrier");
    barrier->SetLocalPosition({0, height * 0.5f + 0.45f, 0});
    barrier->GetComponent<engine::BoxCollider2D>()->size = {width + 1.2f, 0.5f};
    return tree;
}

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Arena {
    ArmyWorld world;
    std::unique_ptr<Soil> soil;
    BattleZone* zone = nullptr;

    Arena(int perSide, bool continuous) {
        world.scene.Physics().SetContinuousPhysics(continuous);
        const float columns = std::ceil(PerRow(perSide) * kSpacing + 5.0f);
        const float rows = std::ceil(2.0f * Rows(perSide) * kSpacing + 12.0f);
        soil = std::make_unique<Soil>(world.scene, Vec2{-columns * 0.5f - 0.25f, -rows * 0.5f - 0.25f},
                                      static_cast<int>(columns), static_cast<int>(rows));
        zone = world.scene.Adopt(ArenaZone(world.assets, perSide))->GetComponent<BattleZone>();
        zone->Init(perSide, *soil->terrain);
        for (int i = 0; i < perSide; ++i) {
            const int perRow = PerRow(perSide);
            const float x = (static_cast<float>(i % perRow) - (perRow - 1) * 0.5f) * kSpacing;
            world.Good({x, kSpacing * (0.5f + static_cast<float>(i / perRow))});
        }
    }

    int Standing() const {
        return static_cast<int>(world.assets.goodGuys->Pooled().Count() +
                                world.assets.badGuys->Pooled().Count());
    }
};

void BM_BattleFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    const bool continuous = state.range(1) != 0;
    std::vector<double> frameMs, cpuMs;
    int standing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Arena arena(perSide, continuous);
        arena.world.Frames(kWarmUpFrames);
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadMilliseconds();
            arena.world.Frames();
            cpuMs.push_back(ThreadMilliseconds() - cpuStart);
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        standing = arena.Standing();
        state.ResumeTiming();
    }
    std::sort(frameMs.begin(), frameMs.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p90_ms"] = frameMs[frameMs.size() * 9 / 10];
    state.counters["worst_ms"] = frameMs.back();
    // The thread's own processor time: on a shared machine the wall clock also holds the time the
    // core ran someone else.
    state.counters["cpu_median_ms"] = cpuMs[cpuMs.size() / 2];
    state.counters["cpu_worst_ms"] = cpuMs.back();
    state.counters["standing"] = standing;
    state.counters["per_side"] = perSide;
}

BENCHMARK(BM_BattleFrame)
    ->ArgsProduct({{50, 100, 200, 500}, {0, 1}})
    ->Args({1000, 0}) // growth stays linear to 1,000 a side
    ->ArgNames({"per_side", "continuous"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
