// Time of one physics step with 500 small bodies pushed by constant forces against edge chains:
// an arena of chains with a funnel the bodies crowd into, as an army crowds into a tunnel.
// Argument: 0 = continuous collision off for the world, 1 = on (bodies kept from tunnelling
// through the chains), 2 = on and every body continuous (also against the other bodies).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

void BuildArena(Scene& scene) {
    const Vec2 walls[] = {{-10, 0}, {-10, 30}, {10, 30}, {10, 0}}; // clockwise: the inside collides
    scene.CreateNode("walls")->AddComponent<EdgeCollider2D>()->SetLoop(walls, std::size(walls));
    // A funnel of two-sided chains with a narrow way through, made of short segments like carved soil.
    for (int side : {-1, 1}) {
        std::vector<Vec2> shelf;
        for (int i = 0; i <= 18; ++i) {
            const float x = side * (10.0f - 0.5f * i);
            shelf.push_back({x, 15.0f - 0.12f * i + 0.05f * (i % 2)});
        }
        scene.CreateNode("shelf")->AddComponent<EdgeCollider2D>()->SetPoints(shelf);
    }
}

void AddCrowd(Scene& scene, bool continuous) {
    for (int i = 0; i < 500; ++i) {
        auto tree = std::make_unique<SceneNode>("guy");
        tree->SetPosition({-3.6f + 0.3f * (i % 25), 1.0f + 0.3f * (i / 25), 0});
        auto* body = tree->AddComponent<Body2D>();
        body->fixedRotation = true;
        body->continuous = continuous;
        tree->AddComponent<CircleCollider2D>()->radius = 0.1f;
        tree->AddComponent<ConstantForce2D>()->SetForce({(i % 3 - 1) * 0.02f, 0.1f});
        scene.Adopt(std::move(tree));
    }
}

void BM_PhysicsStep500Bodies(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    Scene scene;
    PhysicsWorld2D& physics = scene.Physics();
    physics.SetGravity({0, 0});
    physics.SetContinuousPhysics(mode != 0);
    BuildArena(scene);
    AddCrowd(scene, mode == 2);
    for (int i = 0; i < 200; ++i)
        physics.Step(0.02f); // let the crowd reach the funnel and pile up
    for (auto _ : state)
        physics.Step(0.02f);
    state.counters["bodies"] = static_cast<double>(physics.BodyCount());
}

} // namespace

BENCHMARK(BM_PhysicsStep500Bodies)
    ->ArgName("continuous")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
