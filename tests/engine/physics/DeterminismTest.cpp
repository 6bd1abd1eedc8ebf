// The same scene built the same way gives bit-identical results: bodies pushed by forces into a
// pile against chains, with contacts, triggers and handlers that change the world.
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ConstantForce2D.h"

using namespace engine;
using namespace physics_test;

namespace {

std::vector<float> RunPile() {
    Scene scene;
    const Vec2 cup[] = {{4, 6}, {4, 0}, {0, -1}, {-4, 0}, {-4, 6}}; // walked so the inside collides
    auto* walls = scene.CreateNode("cup")->AddComponent<EdgeCollider2D>();
    walls->SetPoints(cup, std::size(cup), std::nullopt, std::nullopt);
    std::vector<Body2D*> bodies;
    for (int i = 0; i < 60; ++i) {
        Ball b = MakeBall(scene, {-3.2f + 0.7f * (i % 10), 0.8f + 0.8f * (i / 10)}, 0.15f + 0.01f * (i % 5));
        b.node->AddComponent<ConstantForce2D>()->SetForce({i % 2 ? 0.4f : -0.4f, 0});
        bodies.push_back(b.body);
    }
    // A handler that teleports what hits a box back to the top keeps the pile churning.
    SceneNode* bumper = scene.CreateNode("bumper");
    bumper->SetPosition({2, 1, 0});
    bumper->AddComponent<BoxCollider2D>();
    auto* bumped = bumper->AddComponent<ContactLog>();
    bumped->onBegin = [](const Contact2D& c) { c.otherNode->SetPosition({-2, 5, 0}); };
    for (int frame = 0; frame < 400; ++frame)
        scene.Tick(0.02f);
    EXPECT_GT(bumped->begins.size(), 5u);

    std::vector<float> state;
    for (Body2D* b : bodies) {
        EXPECT_GT(b->Position().y, -1.5f) << "fell out of the cup";
        state.push_back(b->Position().x);
        state.push_back(b->Position().y);
        state.push_back(b->RotationDegrees());
        state.push_back(b->Velocity().x);
    }
    return state;
}

TEST(PhysicsDeterminismTest, SameSetupRunTwiceGivesBitIdenticalPositions) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

} // namespace
