// Which body a collider ends up on, and how node moves, activation and enabled flags carry into
// the simulation.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/BoxCollider2D.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float kPi = 3.14159265f;

class AttachmentTest : public ::testing::Test {
protected:
    Collider2D* At(Vec2 p) { return scene.Physics().OverlapCircle(p, 0.01f, ~0u); }
    // A static "ground" body with `count` circles under it, circle i at (i, 0).
    std::vector<CircleCollider2D*> PiecesInARow(int count, Body2D*& body) {
        SceneNode* ground = scene.CreateNode("ground");
        body = ground->AddComponent<Body2D>();
        body->type = BodyType::Static;
        std::vector<CircleCollider2D*> pieces;
        for (int i = 0; i < count; ++i) {
            SceneNode* child = ground->CreateChild("piece");
            child->SetLocalPosition({static_cast<float>(i), 0, 0});
            pieces.push_back(child->AddComponent<CircleCollider2D>());
        }
        return pieces;
    }
    Scene scene;
};

// Components enter in the order they sit on the nodes; the collider before the body and the
// child collider must both end up on the body, with the child where its node is.
TEST_F(AttachmentTest, CollidersBecomeShapesOfTheNearestAncestorBody) {
    auto tree = std::make_unique<SceneNode>("guy");
    tree->SetPosition({0, 5, 0});
    auto* own = tree->AddComponent<CircleCollider2D>();
    auto* body = tree->AddComponent<Body2D>();
    body->gravityScale = 0;
    SceneNode* arm = tree->CreateChild("arm");
    arm->SetLocalPosition({1, 0, 0});
    auto* hand = arm->AddComponent<CircleCollider2D>();
    scene.Adopt(std::move(tree));

    EXPECT_EQ(scene.Physics().BodyCount(), 1u);
    EXPECT_EQ(own->AttachedBody(), body);
    EXPECT_EQ(hand->AttachedBody(), body);
    EXPECT_NEAR(body->Mass(), 2 * kPi * 0.25f, 1e-5f);
    EXPECT_EQ(At({1, 5}), hand);

    arm->SetLocalPosition({0, -2, 0}); // moving the child re-places its shape on the body
    EXPECT_EQ(At({0, 3}), hand);
    EXPECT_EQ(At({1, 5}), nullptr);

    body->SetEnabled(false); // the colliders stay, each on a static body of its own
    EXPECT_EQ(scene.Physics().BodyCount(), 2u);
    EXPECT_EQ(hand->AttachedBody(), nullptr);
    EXPECT_EQ(At({0, 3}), hand);
    body->SetEnabled(true);
    EXPECT_EQ(scene.Physics().BodyCount(), 1u);
    EXPECT_EQ(hand->AttachedBody(), body);
}

TEST_F(AttachmentTest, MovingAParentTeleportsTheBodiesBelowIt) {
    SceneNode* parent = scene.CreateNode("parent");
    SceneNode* wallNode = parent->CreateChild("wall");
    wallNode->SetLocalPosition({0, 1, 0});
    auto* wall = wallNode->AddComponent<BoxCollider2D>(); // static body of its own
    SceneNode* ballNode = parent->CreateChild("ball");
    ballNode->SetLocalPosition({3, 0, 0});
    auto* ball = ballNode->AddComponent<Body2D>();
    ballNode->AddComponent<CircleCollider2D>();

    parent->SetPosition({5, 0, 0});
    EXPECT_EQ(At({5, 1}), wall);
    EXPECT_EQ(At({0, 1}), nullptr);
    EXPECT_EQ(ball->Position(), (Vec2{8, 0}));

    parent->SetRotation(Quat::AngleAxis(90, {0, 0, 1})); // turns the children's offsets with it
    EXPECT_EQ(At({4, 0}), wall);
    EXPECT_NEAR(ball->Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(ball->Position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(ball->RotationDegrees(), 90.0f, 1e-3f);

    Steps(scene, 10); // the node follows its falling body, under the moved parent
    EXPECT_LT(ball->Position().y, 2.9f);
    EXPECT_NEAR(ballNode->Position().x, ball->Position().x, 1e-5f);
    EXPECT_NEAR(ballNode->Position().y, ball->Position().y, 1e-5f);
}

// Both ways of switching a floor off: the ball falls through while it is off, lands once it is
// back.
TEST_F(AttachmentTest, ColliderOfAnInactiveNodeOrDisabledTakesNoPartUntilBack) {
    for (bool viaActiveFlag : {true, false}) {
        SCOPED_TRACE(viaActiveFlag ? "node inactive" : "collider disabled");
        Scene s;
        SceneNode* floorParent = s.CreateNode("floorParent");
        auto* floor = floorParent->CreateChild("floor")->AddComponent<EdgeCollider2D>();
        floor->SetPoints({{-5, 0}, {5, 0}});
        Ball ball = MakeBall(s, {0, 1});
        auto switchFloor = [&](bool on) {
            if (viaActiveFlag)
                floorParent->SetActive(on);
            else
                floor->SetEnabled(on);
        };

        switchFloor(false);
        EXPECT_FALSE(floor->InSimulation());
        Steps(s, 50);
        EXPECT_LT(ball.body->Position().y, -1.0f);

        switchFloor(true);
        ball.node->SetPosition({0, 1, 0});
        ball.body->SetVelocity({0, 0});
        Steps(s, 80);
        EXPECT_NEAR(ball.body->Position().y, 0.25f, 0.02f);
    }
}

TEST_F(AttachmentTest, DeactivatedBodyLeavesAndComesBackWhereItsNodeIs) {
    Ball ball = MakeBall(scene, {0, 0});
    ball.body->SetVelocity({3, 0});
    ball.node->SetActive(false);
    EXPECT_EQ(scene.Physics().BodyCount(), 0u);
    EXPECT_EQ(ball.body->Velocity(), Vec2{});
    ball.node->SetPosition({2, 2, 0});
    ball.node->SetActive(true);
    EXPECT_EQ(scene.Physics().BodyCount(), 1u);
    EXPECT_EQ(ball.body->Position(), (Vec2{2, 2}));
    EXPECT_EQ(ball.body->Velocity(), Vec2{}); // a fresh body
    EXPECT_EQ(ball.collider->AttachedBody(), ball.body);
}

} // namespace

// A static body may carry thousands of colliders (the terrain's chains and grass); they are
// spread over several Box2D bodies, which must stay invisible: every collider is found where its
// node is, moves when the body's node moves, goes when it is removed, and leaves with the body.
TEST_F(AttachmentTest, AStaticBodyWithHundredsOfCollidersBehavesAsOneBody) {
    constexpr int kColliders = 300;
    Body2D* body = nullptr;
    const std::vector<CircleCollider2D*> colliders = PiecesInARow(kColliders, body);
    SceneNode* ground = &body->Node();
    EXPECT_EQ(scene.Physics().BodyCount(), 1u);
    for (int i : {0, 47, 48, 150, kColliders - 1}) {
        EXPECT_EQ(At({static_cast<float>(i), 0}), colliders[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(colliders[static_cast<std::size_t>(i)]->AttachedBody(), body) << i;
    }

    ground->SetPosition({0, 100, 0}); // a teleport of the body: every collider goes with it
    for (int i : {0, 150, kColliders - 1}) {
        EXPECT_EQ(At({static_cast<float>(i), 100}), colliders[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(At({static_cast<float>(i), 0}), nullptr) << i;
    }

    // Removing colliders in any order and adding new ones reuses the room they left.
    for (int i = 0; i < kColliders; i += 2)
        colliders[static_cast<std::size_t>(i)]->Node().SetActive(false);
    EXPECT_EQ(At({150, 100}), nullptr);
    EXPECT_EQ(At({151, 100}), colliders[151]);
    for (int i = 0; i < kColliders; i += 2)
        colliders[static_cast<std::size_t>(i)]->Node().SetActive(true);
    EXPECT_EQ(At({150, 100}), colliders[150]);
    EXPECT_EQ(scene.Physics().BodyCount(), 1u);

    // A ball dropped on the last piece lands on it.
    SceneNode* ballNode = scene.CreateNode("ball");
    ballNode->SetPosition({static_cast<float>(kColliders - 1), 103, 0});
    ballNode->AddComponent<Body2D>();
    ballNode->AddComponent<CircleCollider2D>();
    for (int i = 0; i < 180; ++i)
        scene.Tick(1.0f / 60.0f);
    EXPECT_NEAR(ballNode->Position().y, 101.0f, 0.05f) << "resting on the piece, radius 0.5 each";

    body->SetEnabled(false); // the pieces stay, each on a static body of its own
    EXPECT_EQ(scene.Physics().BodyCount(), static_cast<std::size_t>(kColliders) + 1);
    EXPECT_EQ(At({150, 100}), colliders[150]);
}

// A body's list of colliders is kept without order, each collider knowing its place in it: taking
// colliders out in any order must leave exactly the others on the body, and when the body leaves,
// exactly those go on to bodies of their own (and come back with it).
TEST_F(AttachmentTest, CollidersTakenOutInAnyOrderLeaveExactlyTheOthersOnTheBody) {
    constexpr int kColliders = 120;
    Body2D* body = nullptr;
    const std::vector<CircleCollider2D*> colliders = PiecesInARow(kColliders, body);
    std::vector<bool> out(kColliders, false);
    auto takeOut = [&](int i) {
        colliders[static_cast<std::size_t>(i)]->SetEnabled(false);
        out[static_cast<std::size_t>(i)] = true;
    };
    for (int i = 0; i < kColliders; i += 3)
        takeOut(i); // scattered
    for (int i = kColliders - 1; i > kColliders - 10; --i)
        takeOut(i);                 // the last ones
    takeOut(1);                     // one that was moved into a gap
    colliders[0]->SetEnabled(true); // back in, at the end of the list
    out[0] = false;

    std::size_t in = 0;
    for (int i = 0; i < kColliders; ++i)
        in += out[static_cast<std::size_t>(i)] ? 0 : 1;
    body->SetEnabled(false);
    EXPECT_EQ(scene.Physics().BodyCount(), in) << "the ones still in, each on a body of its own";
    for (int i = 0; i < kColliders; ++i) {
        const Collider2D* expected =
            out[static_cast<std::size_t>(i)] ? nullptr : colliders[static_cast<std::size_t>(i)];
        EXPECT_EQ(At({static_cast<float>(i), 0}), expected) << i;
    }
    body->SetEnabled(true);
    EXPECT_EQ(scene.Physics().BodyCount(), 1u);
    for (int i = 0; i < kColliders; ++i) {
        if (!out[static_cast<std::size_t>(i)]) {
            EXPECT_EQ(colliders[static_cast<std::size_t>(i)]->AttachedBody(), body) << i;
        }
    }
}
