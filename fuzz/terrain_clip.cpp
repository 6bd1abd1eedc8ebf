// Feeds the soil arbitrary clips: polygons of any points (huge, degenerate, self-crossing, empty)
// with boxes of any floats (not a number, infinities, huge, inverted), as hand-made polygons and
// as the clip shapes' circles, capsules and corner lists. Each input starts from untouched soil.
//
// After every clip: a refused clip (its box or a corner out of range) left a warning and changed
// no block; an accepted one left every outline inside its own cell, every mesh and collider
// finite, and, without simplification, no more soil than before.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzValues.h"
#include "TerrainInvariants.h"
#include "engine/core/Log.h"
#include "terrain/ClipPolygonBuilder.h"
#include "terrain/VectorExtensions.h"

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using engine::Vec2;
using namespace TerrainInvariants;

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr cInt kCell = 100000; // one block side in fixed point
constexpr const char* kTarget = "terrain_clip";

// Points around and across the grid, or anywhere a float can be.
Vec2 AnyVec(FuzzedDataProvider& in) {
    return FuzzValues::AnyVec(in, {-1.5f, -1.5f}, {kColumns + 1.5f, kRows + 1.5f});
}

float AnyFloat(FuzzedDataProvider& in) {
    return FuzzValues::AnyFloat(in, -1.5f, kColumns + 1.5f);
}

// Fixed-point coordinates: the clipper's range limits, raw 64-bit values and points on the grid.
cInt AnyFixed(FuzzedDataProvider& in) {
    static const cInt kSpecial[] = {std::numeric_limits<cInt>::min(),
                                    std::numeric_limits<cInt>::max(),
                                    0x3FFFFFFF,
                                    -0x3FFFFFFF,
                                    0x40000000,
                                    0x3FFFFFFFFFFFFFFFLL,
                                    0,
                                    kCell,
                                    2 * kCell,
                                    kColumns * kCell};
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return kSpecial[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSpecial) - 1)];
    case 1:
        return in.ConsumeIntegral<cInt>();
    default:
        return in.ConsumeIntegralInRange<cInt>(-kCell, (kColumns + 1) * kCell);
    }
}

// The box of a polygon as a shape reports it, or any box at all.
ClipBounds BoundsFor(FuzzedDataProvider& in, const ClipperLib::Path& path) {
    if (in.ConsumeBool() || path.empty())
        return {AnyVec(in), AnyVec(in)};
    Vec2 lower = VectorExtensions::ToVector2(path[0]), upper = lower;
    for (const IntPoint& p : path) {
        Vec2 v = VectorExtensions::ToVector2(p);
        lower = {std::min(lower.x, v.x), std::min(lower.y, v.y)};
        upper = {std::max(upper.x, v.x), std::max(upper.y, v.y)};
    }
    return {lower, upper};
}

TestClip AnyClip(FuzzedDataProvider& in) {
    TestClip clip;
    int segments = in.ConsumeIntegralInRange(-2, 40);
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: { // a polygon of raw fixed-point points
        std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, 48);
        for (std::size_t i = 0; i < count && in.remaining_bytes() > 0; ++i) {
            cInt x = AnyFixed(in);
            clip.vertices.push_back({x, AnyFixed(in)});
        }
        break;
    }
    case 1: {
        Vec2 centre = AnyVec(in);
        ClipPolygonBuilder::Circle(centre, AnyFloat(in), segments, clip.vertices);
        break;
    }
    case 2: {
        Vec2 p = AnyVec(in), q = AnyVec(in);
        float radius = AnyFloat(in);
        ClipPolygonBuilder::Capsule(p, q, radius, segments, AnyFloat(in), clip.vertices);
        break;
    }
    default: {
        std::vector<Vec2> corners(in.ConsumeIntegralInRange<std::size_t>(0, 24));
        for (Vec2& c : corners)
            c = AnyVec(in);
        ClipPolygonBuilder::Polygon(corners, clip.vertices);
        break;
    }
    }
    clip.bounds = BoundsFor(in, clip.vertices);
    return clip;
}

bool IsUsable(const TestClip& clip) {
    if (!VectorExtensions::IsInRange(clip.bounds.LowerPoint) ||
        !VectorExtensions::IsInRange(clip.bounds.UpperPoint))
        return false;
    for (const IntPoint& p : clip.vertices) {
        if (!VectorExtensions::IsInRange(p))
            return false;
    }
    return true;
}

struct Fuzzing {
    Fuzzing() {
        engine::Log::SetConsoleEnabled(false);
        engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Warning)
                ++warnings;
        });
    }
    TerrainWorld world{{.resolutionX = kColumns, .resolutionY = kRows}};
    int warnings = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzzing fuzzing;
    TerrainWorld& world = fuzzing.world;
    FuzzedDataProvider in(data, size);

    static const std::int64_t kEpsilons[] = {0, 500, 1000, 5000}; // 0 to 5 % of the block side
    SimplificationUtility::Epsilon = kEpsilons[in.ConsumeIntegralInRange(0, 3)];
    world.terrain->ResetBlocks();

    double soil = Soil(world);
    for (int clips = 0; clips < 8 && in.remaining_bytes() > 0; ++clips) {
        TestClip clip = AnyClip(in);
        bool refused = !IsUsable(clip);
        std::uint64_t before = Fingerprint(world);
        int warningsBefore = fuzzing.warnings;
        world.terrain->ExecuteClip(clip);
        if (refused && fuzzing.warnings != warningsBefore + 1)
            Fail(kTarget, "a refused clip gave no warning");
        if (refused && Fingerprint(world) != before)
            Fail(kTarget, "a refused clip changed the soil");
        double now = Soil(world);
        // The clipper rounds crossing points to whole fixed-point units, so cutting along an edge
        // that an earlier cut made may move it by a unit: a few millionths of a square unit.
        if (SimplificationUtility::Epsilon == 0 && now > soil + 1e-4)
            Fail(kTarget, "a clip added soil");
        soil = now;
        CheckAllBlocks(kTarget, world);
        // One physics step per clip, as in the game, where a clip is followed by the frame's
        // steps: the new chain colliders enter the simulation, and the physics engine's list of
        // moved shapes, which only a step empties, stays short.
        world.scene.Tick(world.scene.Time().fixedDeltaTime);
    }
    return 0;
}
