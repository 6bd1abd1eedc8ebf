// Named layers and the collision matrix, down to whether two colliders actually meet.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/Layers.h"
#include "support/FreshLayers.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace physics_test;

namespace {

class LayersTest : public ::testing::Test {
protected:
    // Layer names live behind static calls, so they would outlast a single test; the indices
    // expected below hold only if each test begins with Default as the one defined layer.
    FreshLayers layers;
};

TEST_F(LayersTest, NamesIndicesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Guy"), -1);
    const int guy = Layers::Define("Guy");
    EXPECT_EQ(guy, 1);
    EXPECT_EQ(Layers::Define("Guy"), guy);
    EXPECT_EQ(Layers::LayerToName(guy), "Guy");
    EXPECT_EQ(Layers::LayerToName(15), "");
    // Default is bit 0 and Guy is bit 1, giving 3; the undefined Nope adds no bit.
    EXPECT_EQ(Layers::GetMask({"Guy", "Default", "Nope"}), 0b11u);

    LogCapture log;
    // Default and Guy already hold 0 and 1, so these fourteen names take 2 to 15 and the next
    // definition finds no index left.
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(Layers::Define("L" + std::to_string(i)), i);
    EXPECT_EQ(Layers::Define("Seventeenth"), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_THROW(Layers::SetCollides(0, 16, false), std::out_of_range);
}

// The matrix and a node's layer can change while bodies are in the simulation.
TEST_F(LayersTest, CollisionMatrixDecidesWhetherCollidersMeet) {
    const int guy = Layers::Define("Guy");
    const int ground = Layers::Define("Ground");
    Layers::SetCollides(guy, ground, false);
    // Set as guy then ground, read the other way round: a pair has one answer in either order.
    EXPECT_FALSE(Layers::Collides(ground, guy));
    EXPECT_TRUE(Layers::Collides(guy, guy));

    Scene scene;
    EdgeCollider2D* floor = MakeEdge(scene, {{-5, 0}, {5, 0}});
    floor->Node().SetLayer(ground);
    Ball ball = MakeBall(scene, {0, 0.5f});
    ball.node->SetLayer(guy);
    Steps(scene, 30);
    EXPECT_LT(ball.body->Position().y, 0.0f); // fell through

    Layers::SetCollides(guy, ground, true);
    // The ball is below the floor by now, so it must be lifted back above it to meet it again.
    ball.node->SetPosition({0, 0.5f, 0});
    Steps(scene, 60);
    EXPECT_NEAR(ball.body->Position().y, 0.25f, 0.02f);

    // The ball is resting on the floor here, so the new layer and the matrix change must both end
    // a contact that already exists.
    ball.node->SetLayer(Layers::Define("Ghost"));
    Layers::SetCollides(Layers::NameToLayer("Ghost"), ground, false);
    Steps(scene, 30);
    EXPECT_LT(ball.body->Position().y, 0.0f);
}

} // namespace
