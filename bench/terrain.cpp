// Cost of carving: a finger stroke of capsule steps across the soil grid, what its new colliders
// cost the next physics step, how the step cost depends on the grid's size, a level reset, and the
// heap allocations of a step.
//
// Counters: p50/p90/max are per stroke step (microseconds); edges_per_step counts the chain
// edges handed to the physics per step; allocs_per_step the operator-new calls inside ExecuteClip.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "support/AllocationCounter.cpp" // counting operator new for this program
#include "terrain/NonZeroArea.h"
#include "terrain/TerrainWorld.h"
#include "terrain/Triangulate.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;

constexpr int kStrokeSteps = 300;

// A long drag that stays inside the first 10 x 10 blocks, crossing itself, with steps of about
// 0.1 to 0.45 units (the tool clips once the finger is 0.1 away).
std::vector<Vec2> StrokePoints() {
    std::vector<Vec2> points;
    for (int i = 0; i <= kStrokeSteps; ++i)
        points.push_back({5 + 4 * std::sin(0.09f * i), 5 + 4 * std::sin(0.05f * i + 0.5f)});
    return points;
}

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * (v.size() - 1))];
}

void ReportSteps(benchmark::State& state, const std::vector<double>& us) {
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p90_us"] = Percentile(us, 0.9);
    state.counters["max_us"] = Percentile(us, 1.0);
}

struct StrokeWorld {
    // `grassColliders`: the grass template carries a trigger circle, as the game's tufts did before
    // the grass burst found them through the blocks' lists: the figure to compare against.
    explicit StrokeWorld(int columns, int rows, bool grassColliders = false)
        : world({.resolutionX = columns,
                 .resolutionY = rows,
                 .epsilonPercent = 1.0f,
                 .grassCollider = grassColliders}),
          points(StrokePoints()) {}

    // One stroke: finger down at the first point, then capsule steps. Calls `afterStep` after each;
    // it must step the physics, as the game does every frame: Box2D's broad phase keeps a buffer of
    // proxies created since the last step, and destroying a proxy scans it.
    template <class AfterStep> void Stroke(std::vector<double>& stepUs, AfterStep&& afterStep) {
        TestClip down = TestClip::Circle(points[0], 0.6f);
        world.terrain->ExecuteClip(down);
        afterStep();
        for (int i = 1; i <= kStrokeSteps; ++i) {
            TestClip step = TestClip::Capsule(points[i - 1], points[i], 0.6f);
            const auto start = Clock::now();
            world.terrain->ExecuteClip(step);
            stepUs.push_back(Microseconds(Clock::now() - start));
            afterStep();
        }
    }

    void StepPhysics() { world.scene.Physics().Step(0.02f); }
    void Reset() {
        world.terrain->ResetBlocks();
        StepPhysics();
    }

    TerrainWorld world;
    std::vector<Vec2> points;
};

// Chain edges handed to the physics: the edges of colliders that are new since the last look or
// whose chain or ghost vertices changed. Each costs the next physics step a broad-phase query.
class ColliderEdgeCounter {
public:
    explicit ColliderEdgeCounter(const ClippableTerrain& terrain) : _terrain(terrain) { Count(); }

    std::size_t Count() {
        std::size_t edges = 0;
        for (int x = 0; x < _terrain.ResolutionX(); ++x)
            for (int y = 0; y < _terrain.ResolutionY(); ++y) {
                const DestructibleBlock& block = *_terrain.BlockAt(x, y);
                for (std::size_t i = 0; i < block.ChainCount(); ++i) {
                    const DestructibleBlock::ChainInfo chain = block.GetChain(i);
                    const std::uint64_t state = Fingerprint(chain);
                    auto [seen, fresh] = _seen.try_emplace(chain.collider, state);
                    if (fresh || seen->second != state)
                        edges += chain.points.size() - 1;
                    seen->second = state;
                }
            }
        return edges;
    }

private:
    static std::uint64_t Fingerprint(const DestructibleBlock::ChainInfo& chain) {
        std::uint64_t hash = 14695981039346656037ull;
        auto mix = [&hash](Vec2 p) {
            for (float f : {p.x, p.y})
                hash = (hash ^ std::bit_cast<std::uint32_t>(f)) * 1099511628211ull;
        };
        for (Vec2 p : chain.points)
            mix(p);
        mix(chain.ghostPrev.value_or(Vec2{-1e9f, -1e9f}));
        mix(chain.ghostNext.value_or(Vec2{-1e9f, -1e9f}));
        return hash;
    }

    const ClippableTerrain& _terrain;
    std::unordered_map<const engine::EdgeCollider2D*, std::uint64_t> _seen;
};

// (a), (c): time per stroke step, every rebuild, collider and grass placement included.
// Args: columns, rows, grass colliders (1).
void BM_StrokeStep(benchmark::State& state) {
    StrokeWorld s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    std::vector<double> us;
    ColliderEdgeCounter counter(*s.world.terrain);
    std::size_t edges = 0;
    int strokes = 0;
    for (auto _ : state) {
        s.Stroke(us, [&] {
            s.StepPhysics();
            state.PauseTiming();
            edges += counter.Count();
            state.ResumeTiming();
        });
        state.PauseTiming();
        s.Reset();
        counter.Count();
        state.ResumeTiming();
        ++strokes;
    }
    ReportSteps(state, us);
    state.counters["bodies"] = double(s.world.scene.Physics().BodyCount());
    state.counters["edges_per_step"] = double(edges) / (double(strokes) * (kStrokeSteps + 1));
}
BENCHMARK(BM_StrokeStep)
    ->Args({10, 100, 0})
    ->Args({10, 10, 0})
    ->Args({100, 100, 0})
    ->Args({10, 100, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// (b): the physics step right after a stroke step, against the same step once more without new
// colliders. 40 soldiers rest on the soil's top border so that the world has contacts.
void BM_NextPhysicsStepPenalty(benchmark::State& state) {
    StrokeWorld s(10, 100);
    engine::Scene& scene = s.world.scene;
    for (int i = 0; i < 40; ++i) {
        auto tree = std::make_unique<engine::SceneNode>("Soldier");
        tree->SetPosition({0.25f + 0.24f * i, 100.3f, 0});
        tree->AddComponent<engine::Body2D>()->fixedRotation = true;
        tree->AddComponent<engine::CircleCollider2D>()->radius = 0.1f;
        scene.Adopt(std::move(tree));
    }
    for (int i = 0; i < 100; ++i)
        scene.Physics().Step(0.02f);

    std::vector<double> stepUs, afterClipUs, plainUs;
    for (auto _ : state) {
        bool first = true;
        s.Stroke(stepUs, [&] {
            if (first) { // the finger-down circle
                first = false;
                s.StepPhysics();
                return;
            }
            auto start = Clock::now();
            scene.Physics().Step(0.02f);
            afterClipUs.push_back(Microseconds(Clock::now() - start));
            start = Clock::now();
            scene.Physics().Step(0.02f);
            plainUs.push_back(Microseconds(Clock::now() - start));
        });
        state.PauseTiming();
        s.Reset();
        state.ResumeTiming();
    }
    std::vector<double> penalty(afterClipUs.size());
    for (std::size_t i = 0; i < penalty.size(); ++i)
        penalty[i] = afterClipUs[i] - plainUs[i];
    state.counters["penalty_p50_us"] = Percentile(penalty, 0.5);
    state.counters["penalty_p90_us"] = Percentile(penalty, 0.9);
    state.counters["penalty_max_us"] = Percentile(penalty, 1.0);
    state.counters["plain_step_p50_us"] = Percentile(plainUs, 0.5);
}
BENCHMARK(BM_NextPhysicsStepPenalty)->Unit(benchmark::kMillisecond)->Iterations(3);

// A plain physics step (no new colliders) over a 100 x 100 grid riddled with tunnels: what the
// terrain's many chains cost every step, whatever is carved.
void BM_PhysicsStepOverCarvedGrid(benchmark::State& state) {
    StrokeWorld s(100, 100);
    std::vector<double> ignored;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) {
            for (Vec2& p : s.points)
                p += Vec2{10.0f * column, 10.0f * row};
            s.Stroke(ignored, [&] { s.StepPhysics(); });
            for (Vec2& p : s.points)
                p -= Vec2{10.0f * column, 10.0f * row};
        }
    for (auto _ : state)
        s.StepPhysics();
    state.counters["bodies"] = double(s.world.scene.Physics().BodyCount());
    state.counters["colliders"] = double(s.world.edges.Pooled().Count());
}
BENCHMARK(BM_PhysicsStepOverCarvedGrid)->Unit(benchmark::kMicrosecond);

// (d): a level reset of a 100 x 100 grid, after a stroke carved it (blocks under the stroke are
// rebuilt) and when nothing was carved since the last reset.
void BM_ResetBlocks(benchmark::State& state) {
    const bool carved = state.range(0) != 0;
    StrokeWorld s(100, 100);
    std::vector<double> ignored;
    for (auto _ : state) {
        state.PauseTiming();
        if (carved)
            s.Stroke(ignored, [&] { s.StepPhysics(); });
        state.ResumeTiming();
        s.world.terrain->ResetBlocks();
        state.PauseTiming();
        s.StepPhysics();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResetBlocks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// (e): heap allocations inside ExecuteClip, per stroke step, once the pools and buffers have grown.
void BM_StrokeStepAllocations(benchmark::State& state) {
    StrokeWorld s(10, 100);
    std::vector<double> ignored;
    s.Stroke(ignored, [&] { s.StepPhysics(); }); // warm-up: pools and buffers reach their working size
    s.Reset();
    std::vector<double> allocations;
    for (auto _ : state) {
        TestClip down = TestClip::Circle(s.points[0], 0.6f);
        s.world.terrain->ExecuteClip(down);
        s.StepPhysics();
        for (int i = 1; i <= kStrokeSteps; ++i) {
            TestClip step = TestClip::Capsule(s.points[i - 1], s.points[i], 0.6f);
            const std::size_t before = AllocationCounter::Count();
            s.world.terrain->ExecuteClip(step);
            allocations.push_back(double(AllocationCounter::Count() - before));
            s.StepPhysics();
        }
        s.Reset();
    }

    state.counters["allocs_p50"] = Percentile(allocations, 0.5);
    state.counters["allocs_p90"] = Percentile(allocations, 0.9);
    state.counters["allocs_max"] = Percentile(allocations, 1.0);
}
BENCHMARK(BM_StrokeStepAllocations)->Unit(benchmark::kMillisecond)->Iterations(2);

// Front-face triangulation of one block's outlines, as the clipper returns them. Arg: 0 a
// 32-corner circle of soil, 1 a block with a capsule bitten out of a side (23 corners), 2 a block
// with a 28-corner hole, 3 a comb of 32 corners whose teeth touch the block's side; and the worst
// outlines found, which no tool makes: 4 a sliver of 1,000 corners that crosses itself some 140
// times, 5 a block with a grid of 484 square holes (1,940 corners), 6 the sliver turned an
// eighth of the way round.
ClipperLib::Paths BenchOutlines(int kind) {
    const ClipperLib::Path block{{0, 100000}, {0, 0}, {100000, 0}, {100000, 100000}};
    ClipperLib::Paths soil;
    auto cut = [&](const ClipperLib::Path& clip) {
        ClipperLib::Clipper clipper;
        clipper.AddPath(block, ClipperLib::ptSubject, true);
        clipper.AddPath(clip, ClipperLib::ptClip, true);
        clipper.Execute(ClipperLib::ctDifference, soil, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    };
    ClipperLib::Path shape;
    switch (kind) {
    case 0:
        ClipPolygonBuilder::Circle({0.5f, 0.5f}, 0.5f, 32, shape);
        ClipperLib::ReversePath(shape);
        soil = {shape};
        break;
    case 1:
        ClipPolygonBuilder::Capsule({0.2f, 1.1f}, {0.8f, 0.6f}, 0.3f, 40, -39.8f, shape);
        cut(shape);
        break;
    case 2:
        ClipPolygonBuilder::Circle({0.5f, 0.5f}, 0.3f, 28, shape);
        cut(shape);
        break;
    case 4:
        // Two wavy lines a few units apart, out along one and back along the other, out of step
        // so that they cross.
        for (int i = 0; i < 500; ++i)
            shape.push_back({1000 + 196 * i, static_cast<ClipperLib::cInt>(50000 + 300 * std::sin(i * 0.9))});
        for (int i = 499; i >= 0; --i)
            shape.push_back(
                {1000 + 196 * i, static_cast<ClipperLib::cInt>(50200 + 300 * std::sin(i * 0.9 + 1.0))});
        soil = {shape};
        break;
    case 6: {
        // The sliver turned an eighth of the way round: long both ways, so neither sweep is narrow.
        const ClipperLib::Paths sliver = BenchOutlines(4);
        for (const ClipperLib::IntPoint& p : sliver.front())
            shape.push_back({(p.X + p.Y) * 7 / 10, (p.Y - p.X + 100000) * 7 / 10});
        soil = {shape};
        break;
    }
    case 5:
        soil = {block};
        for (int i = 0; i < 22; ++i)
            for (int j = 0; j < 22; ++j) {
                const ClipperLib::cInt x = 2000 + 4500 * i, y = 2000 + 4500 * j;
                soil.push_back({{x, y}, {x, y + 2000}, {x + 2000, y + 2000}, {x + 2000, y}}); // clockwise
            }
        break;
    default:
        for (int i = 0; i < 8; ++i) {
            const float x = i / 8.0f;
            const Vec2 tooth[4] = {
                {x + 0.03f, 1.1f}, {x + 0.03f, 0.3f}, {x + 0.09f, 0.3f}, {x + 0.09f, 1.1f}};
            ClipPolygonBuilder::Polygon(tooth, shape);
            ClipperLib::ReversePath(shape);
            const ClipperLib::Paths before = soil.empty() ? ClipperLib::Paths{block} : soil;
            ClipperLib::Clipper clipper;
            clipper.AddPaths(before, ClipperLib::ptSubject, true);
            clipper.AddPath(shape, ClipperLib::ptClip, true);
            clipper.Execute(ClipperLib::ctDifference, soil, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        }
        break;
    }
    return soil;
}

void BM_TriangulateOutline(benchmark::State& state) {
    const ClipperLib::Paths outlines = BenchOutlines(static_cast<int>(state.range(0)));
    std::vector<int> triangles;
    for (auto _ : state) {
        triangles.clear();
        Triangulate::Execute(outlines, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
    std::size_t corners = 0;
    for (const auto& path : outlines)
        corners += path.size();
    state.counters["corners"] = double(corners);
    state.counters["triangles"] = double(triangles.size() / 3);
}
BENCHMARK(BM_TriangulateOutline)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The winding-number measure of the same outlines alone, which the front face falls back on when
// its ears may have missed some soil.
void BM_NonZeroArea(benchmark::State& state) {
    const ClipperLib::Paths outlines = BenchOutlines(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(NonZeroArea::Twice(outlines));
}
BENCHMARK(BM_NonZeroArea)->DenseRange(4, 6)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
