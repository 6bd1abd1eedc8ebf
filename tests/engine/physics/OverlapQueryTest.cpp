// The circle overlap query: layer masks, triggers, colliders out of the simulation, shapes made of
// many fixtures, and nodes moved by code since the last step.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "support/FreshLayers.h"

using namespace engine;
using namespace physics_test;

namespace {

class OverlapQueryTest : public ::testing::Test {
protected:
    FreshLayers layers; // first in, last out: around the scene's whole life
    void SetUp() override {
        grass = Layers::Define("Grass");
        guy = Layers::Define("Guy");
    }

    template <class T> T* Place(Vec2 at, int layer, bool trigger = false) {
        auto tree = std::make_unique<SceneNode>("c");
        tree->SetPosition(Vec3(at.x, at.y, 0));
        tree->SetLayer(layer);
        auto* c = tree->AddComponent<T>();
        c->isTrigger = trigger;
        scene.Adopt(std::move(tree));
        return c;
    }
    std::vector<Collider2D*> All(Vec2 center, float radius, std::uint32_t mask) {
        std::vector<Collider2D*> out{nullptr}; // replaced, not appended to
        scene.Physics().OverlapCircleAll(center, radius, mask, out);
        return out;
    }

    Scene scene;
    int grass = -1, guy = -1;
};

TEST_F(OverlapQueryTest, HonoursMaskTriggersAndCollidersOutOfTheSimulation) {
    auto* tuft = Place<CircleCollider2D>({0, 0}, grass);
    auto* soldier = Place<CircleCollider2D>({0.6f, 0}, guy);
    auto* sensor = Place<BoxCollider2D>({-0.6f, 0}, grass, true);
    auto* disabled = Place<CircleCollider2D>({0, 0.3f}, grass);
    disabled->SetEnabled(false);
    auto* inactive = Place<CircleCollider2D>({0, -0.3f}, grass);
    inactive->Node().SetActive(false);
    // A two-sided chain is two fixtures of many segments each; it is still one collider.
    SceneNode* line = scene.CreateNode("line");
    line->SetLayer(grass);
    auto* edge = line->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-1, 0.1f}, {-0.5f, 0.1f}, {0, 0.1f}, {0.5f, 0.1f}, {1, 0.1f}});
    Place<CircleCollider2D>({5, 0}, grass); // too far

    const std::uint32_t grassMask = Layers::GetMask({"Grass"});
    EXPECT_EQ(All({0, 0}, 0.5f, grassMask), (std::vector<Collider2D*>{tuft, sensor, edge}));
    EXPECT_EQ(All({0, 0}, 0.5f, Layers::GetMask({"Guy"})), (std::vector<Collider2D*>{soldier}));
    EXPECT_EQ(All({0, 0}, 0.5f, Layers::GetMask({"Grass", "Guy"})).size(), 4u);
    EXPECT_TRUE(All({0, 0}, 0.5f, 0).empty());
    EXPECT_EQ(scene.Physics().OverlapCircle({0, 0}, 0.5f, grassMask), tuft); // the oldest
    EXPECT_EQ(scene.Physics().OverlapCircle({0, 3}, 0.5f, grassMask), nullptr);

    disabled->SetEnabled(true);
    inactive->Node().SetActive(true);
    EXPECT_EQ(All({0, 0}, 0.5f, grassMask),
              (std::vector<Collider2D*>{tuft, sensor, disabled, inactive, edge}));
}

TEST_F(OverlapQueryTest, SeesNodesMovedByCodeBeforeTheNextStep) {
    auto* tuft = Place<CircleCollider2D>({0, 0}, grass);
    tuft->Node().SetPosition({10, 0, 0});
    EXPECT_EQ(scene.Physics().OverlapCircle({10, 0}, 0.1f, ~0u), tuft);
    EXPECT_EQ(scene.Physics().OverlapCircle({0, 0}, 0.1f, ~0u), nullptr);
    tuft->Node().SetLayer(guy); // the mask reads the node's current layer
    EXPECT_EQ(scene.Physics().OverlapCircle({10, 0}, 0.1f, Layers::GetMask({"Grass"})), nullptr);
}

} // namespace
