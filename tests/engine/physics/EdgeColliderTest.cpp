// Edge colliders: points replaced at run time, loops, one-sided chains joined by ghost vertices,
// and degenerate input that must never reach the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "PhysicsTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace physics_test;

namespace {

TEST(EdgeColliderTest, PointsReplacedAtRunTimeMoveTheFloor) {
    Scene scene;
    EdgeCollider2D* floor = MakeEdge(scene, {{-5, 0}, {5, 0}});
    Ball ball = MakeBall(scene, {0, 1});
    Steps(scene, 60);
    ASSERT_NEAR(ball.body->Position().y, 0.25f, 0.02f);

    floor->SetPoints({{-5, -2}, {0, -2.5f}, {5, -2}});
    Steps(scene, 100);
    EXPECT_NEAR(ball.body->Position().y, -2.25f, 0.02f);
    EXPECT_EQ(floor->PointCount(), 3u);
}

// One-sided forms collide on the right of the walking direction: the outside of a
// counter-clockwise loop, and from above for a chain walked right to left.
TEST(EdgeColliderTest, OneSidedFormsCollideOnTheRightOnly) {
    const Vec2 square[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}; // counter-clockwise
    const Vec2 walkedLeft[] = {{5, 0}, {-5, 0}};
    const Vec2 walkedRight[] = {{-5, 0}, {5, 0}};
    struct Case {
        const char* name;
        bool loop;
        const Vec2* points;
        std::size_t count;
        bool holdsBall;
    } cases[] = {
        {"loop, counter-clockwise", true, square, 4, true},
        {"chain walked right to left", false, walkedLeft, 2, true},
        {"chain walked left to right", false, walkedRight, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        auto* edge = scene.CreateNode("edge")->AddComponent<EdgeCollider2D>();
        if (c.loop)
            edge->SetLoop(c.points, c.count);
        else
            edge->SetPoints(c.points, c.count, std::nullopt, std::nullopt);
        Ball ball = MakeBall(scene, {0, 2});
        Steps(scene, 100);
        const float top = c.loop ? 1.0f : 0.0f;
        if (c.holdsBall)
            EXPECT_NEAR(ball.body->Position().y, top + 0.25f, 0.02f);
        else
            EXPECT_LT(ball.body->Position().y, top - 1.0f);
    }
}

// A floor made of two one-sided chains that meet at x = 0, each told the other's neighbouring
// point as its ghost vertex: a box pushed across the joint slides over it without catching. The
// cases are a flat joint, a bend, and a joint whose sides differ by a rounding-sized step, where
// loose segments or swapped ghost vertices catch the box.
TEST(EdgeColliderTest, BodyPushedAcrossASeamBetweenChainsDoesNotSnag) {
    struct Case {
        float rightSlope, rightStep, startX, push;
    } cases[] = {{0, 0, -3, 0.5f}, {-0.2f, 0, -3, 0.5f}, {0, 0.012f, -0.3f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slope " << c.rightSlope << ", step " << c.rightStep);
        Scene scene;
        std::vector<Vec2> right, left; // walked right to left, so they collide from above
        for (int i = 10; i >= 0; --i)
            right.push_back({0.5f * i, c.rightStep + c.rightSlope * 0.5f * i});
        for (int i = 0; i >= -10; --i)
            left.push_back({0.5f * i, 0});
        scene.CreateNode("right")->AddComponent<EdgeCollider2D>()->SetPoints(right.data(), right.size(),
                                                                             std::nullopt, left[1]);
        scene.CreateNode("left")->AddComponent<EdgeCollider2D>()->SetPoints(
            left.data(), left.size(), right[right.size() - 2], std::nullopt);
        auto tree = std::make_unique<SceneNode>("crate");
        tree->SetPosition({c.startX, 0.3f, 0});
        auto* body = tree->AddComponent<Body2D>();
        body->fixedRotation = true;
        auto* box = tree->AddComponent<BoxCollider2D>();
        box->size = {0.5f, 0.5f};
        box->friction = 0;
        tree->AddComponent<ConstantForce2D>()->SetForce({c.push, 0});
        scene.Adopt(std::move(tree));

        float previousVx = 0;
        for (int i = 0; i < 300 && body->Position().x < 2.0f; ++i) {
            Steps(scene, 1);
            const float vx = body->Velocity().x;
            ASSERT_GE(vx, previousVx * 0.99f) << "caught at x = " << body->Position().x;
            previousVx = vx;
        }
        EXPECT_GT(body->Position().x, 2.0f);
        EXPECT_LT(body->Position().y, c.rightStep + 0.3f); // slid across, did not fly over
    }
}

// Each case is set on a collider that is in the simulation, with a ball dropped onto it; nothing
// may crash or assert, and what is kept is what Box2D can hold.
TEST(EdgeColliderTest, DegenerateChainsAreCleanedOrRefusedWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    enum Form { Open, OneSided, Loop };
    struct Case {
        const char* name;
        Form form;
        std::vector<Vec2> points;
        std::size_t keptPoints;
        bool warns;
        bool holdsBall;
    } cases[] = {
        {"empty", Open, {}, 0, false, false},
        {"one point", Open, {{0, 0}}, 1, true, false},
        {"two equal points", Open, {{0, 0}, {0, 0}}, 1, true, false},
        {"closer than the slop", Open, {{-2, 0}, {-2.001f, 0}, {2, 0}, {2, 0.004f}}, 2, false, true},
        {"not a number inside", Open, {{-2, 0}, {nan, 1}, {2, 0}}, 2, true, true},
        {"infinite point", OneSided, {{2, 0}, {inf, 0}, {-2, 0}}, 2, true, true},
        {"only not-a-number", OneSided, {{nan, nan}, {nan, 0}}, 0, true, false},
        {"loop of two points", Loop, {{-2, 0}, {2, 0}}, 2, true, false},
        {"loop closed by repeating its start",
         Loop,
         {{-2, -1}, {2, -1}, {2, 0}, {-2, 0}, {-2, -1}},
         4,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Scene scene;
        auto* edge = scene.CreateNode("edge")->AddComponent<EdgeCollider2D>();
        switch (c.form) {
        case Open:
            edge->SetPoints(c.points);
            break;
        case OneSided:
            edge->SetPoints(c.points.data(), c.points.size(), Vec2{nan, 0}, std::nullopt);
            break;
        case Loop:
            edge->SetLoop(c.points.data(), c.points.size());
            break;
        }
        Ball ball = MakeBall(scene, {0, 1});
        Steps(scene, 80);
        EXPECT_EQ(edge->PointCount(), c.keptPoints);
        const int ghostWarning = c.form == OneSided ? 1 : 0;
        EXPECT_EQ(log.Count(LogLevel::Warning) > ghostWarning, c.warns);
        EXPECT_EQ(ball.body->Position().y > 0, c.holdsBall);
    }
}

// Shapes that are fine in their node's space can collapse in the world: a chain under a tiny
// scale, a box under a parent squashed flat. They are left out with a warning rather than
// handed to the physics (whose checks abort the program), and built again when the scale
// recovers.
TEST(EdgeColliderTest, ShapesThatCollapseUnderScaleAreLeftOutUntilItRecovers) {
    for (bool chain : {true, false}) {
        SCOPED_TRACE(chain ? "chain" : "box");
        LogCapture log;
        Scene scene;
        SceneNode* parent = scene.CreateNode("parent");
        SceneNode* node = parent->CreateChild("shape");
        Collider2D* collider = nullptr;
        if (chain) {
            parent->SetLocalScale({0.001f, 0.001f, 1});
            auto* edge = node->AddComponent<EdgeCollider2D>();
            edge->SetPoints({{0, 0}, {1, 0}, {1, 1}});
            EXPECT_EQ(edge->PointCount(), 3u);
            collider = edge;
        } else {
            parent->SetLocalScale({1, 1e-6f, 1});
            node->SetLocalRotation(Quat::AngleAxis(45, {0, 0, 1}));
            collider = node->AddComponent<BoxCollider2D>();
        }
        EXPECT_FALSE(collider->InSimulation());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        Steps(scene, 2);
        parent->SetLocalScale({1, 1, 1});
        EXPECT_TRUE(collider->InSimulation());
        EXPECT_EQ(scene.Physics().OverlapCircle(chain ? Vec2{1, 0.5f} : Vec2{0, 0}, 0.05f, ~0u), collider);
    }
}

} // namespace
