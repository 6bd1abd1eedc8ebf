// Contact-begin, contact-persist and trigger-enter reports: how often, to whom, with what, and
// that handlers may change the world while reports are being delivered.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace physics_test;

namespace {

// A ball dropped onto the vertex between two segments of a two-sided chain touches several
// fixture children at once; reports are still per collider pair.
TEST(ContactReportTest, BallRestingOnEdgeGetsOneBeginThenOnePersistPerStep) {
    Scene scene;
    EdgeCollider2D* floor = MakeEdge(scene, {{-5, 0}, {0, 0}, {5, 0}});
    auto* floorLog = floor->Node().AddComponent<ContactLog>();
    Ball ball = MakeBall(scene, {0, 1});
    auto* ballLog = ball.node->AddComponent<ContactLog>();

    int stepOfBegin = -1;
    for (int step = 0; step < 150; ++step) {
        const std::size_t persistsBefore = ballLog->persists.size();
        scene.Tick(0.02f); // one fixed step per frame
        if (stepOfBegin < 0 && !ballLog->begins.empty())
            stepOfBegin = step;
        const std::size_t expectedNewPersists = stepOfBegin >= 0 ? 1 : 0; // from the first touching step on
        ASSERT_EQ(ballLog->persists.size() - persistsBefore, expectedNewPersists) << "step " << step;
    }
    ASSERT_GT(stepOfBegin, 0);
    EXPECT_EQ(ballLog->begins.size(), 1u);
    EXPECT_EQ(floorLog->begins.size(), 1u);
    EXPECT_EQ(floorLog->persists.size(), ballLog->persists.size());
    EXPECT_TRUE(ballLog->triggers.empty());
    EXPECT_NEAR(ball.body->Position().y, 0.25f, 0.02f); // resting, not sunk or bouncing

    const Contact2D& toBall = ballLog->begins[0];
    EXPECT_EQ(toBall.otherNode, &floor->Node());
    EXPECT_EQ(toBall.otherCollider, floor);
    EXPECT_EQ(toBall.otherBody, nullptr); // the floor has no Body2D
    EXPECT_EQ(toBall.ownCollider, ball.collider);
    const Contact2D& toFloor = floorLog->persists.back();
    EXPECT_EQ(toFloor.otherNode, ball.node);
    EXPECT_EQ(toFloor.otherBody, ball.body);
    EXPECT_EQ(toFloor.ownCollider, floor);
}

TEST(ContactReportTest, TriggerReportsOneEnterToBothPartiesAndNoContacts) {
    Scene scene;
    MakeEdge(scene, {{-5, 0}, {5, 0}});
    auto zoneTree = std::make_unique<SceneNode>("zone");
    zoneTree->SetPosition({0, 2, 0});
    auto* trigger = zoneTree->AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {2, 0.5f};
    auto* zoneLog = zoneTree->AddComponent<ContactLog>();
    scene.Adopt(std::move(zoneTree));
    Ball ball = MakeBall(scene, {0, 4});
    auto* ballLog = ball.node->AddComponent<ContactLog>();

    Steps(scene, 150); // falls through the zone onto the floor and rests

    ASSERT_EQ(zoneLog->triggers.size(), 1u);
    ASSERT_EQ(ballLog->triggers.size(), 1u);
    EXPECT_EQ(zoneLog->triggers[0].otherBody, ball.body);
    EXPECT_EQ(ballLog->triggers[0].otherCollider, trigger);
    EXPECT_TRUE(zoneLog->begins.empty());
    EXPECT_TRUE(zoneLog->persists.empty());
    EXPECT_EQ(ballLog->begins.size(), 1u); // the floor only
    EXPECT_NEAR(ball.body->Position().y, 0.25f, 0.02f);
}

// Handlers run after the world step, so they may destroy, deactivate or create bodies; one that
// throws is logged and the other party still hears of the contact.
TEST(ContactReportTest, HandlersMayChangeTheWorldAndThrowingOnesAreLogged) {
    LogCapture log;
    Scene scene;
    EdgeCollider2D* floor = MakeEdge(scene, {{-5, 0}, {5, 0}});
    auto* floorLog = floor->Node().AddComponent<ContactLog>();
    Ball doomed = MakeBall(scene, {-2, 0.5f}, 0.25f, "doomed");
    Ball sleeper = MakeBall(scene, {0, 0.5f}, 0.25f, "sleeper");
    Ball thrower = MakeBall(scene, {2, 0.5f}, 0.25f, "thrower");
    auto* throwerLog = thrower.node->AddComponent<ContactLog>();
    throwerLog->onBegin = [](const Contact2D&) { throw std::runtime_error("boom"); };
    SceneNode* spawned = nullptr;
    floorLog->onBegin = [&](const Contact2D& c) {
        if (c.otherNode == doomed.node)
            scene.Destroy(doomed.node);
        if (c.otherNode == sleeper.node) {
            sleeper.node->SetActive(false);
            spawned = MakeBall(scene, {0, 3}, 0.25f, "spawned").node;
        }
    };

    Steps(scene, 100);

    EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in ContactLog.OnContactBegin: boom"));
    ASSERT_NE(spawned, nullptr);
    EXPECT_NEAR(spawned->Position().y, 0.25f, 0.02f); // the ball made in a handler fell and landed
    // Floor, thrower, spawned: each has one body; the destroyed and the deactivated have none.
    EXPECT_EQ(scene.Physics().BodyCount(), 3u);
    // Begins: doomed, sleeper, thrower, spawned (the thrower's own handler threw, the floor's ran).
    EXPECT_EQ(floorLog->begins.size(), 4u);
}

// A soldier finds the soldier it touches through the other's collider: the owner reads back only
// as its own type, only a component of the collider's node may claim it, and a copy of the
// collider starts unclaimed (its own node's component claims it, not the source's).
TEST(ContactReportTest, AColliderOwnerIsReadByItsTypeAndStaysOnItsNode) {
    Scene scene;
    Ball ball = MakeBall(scene, {0, 1});
    Ball other = MakeBall(scene, {3, 1}, 0.25f, "other");
    auto* log = ball.node->AddComponent<ContactLog>();
    ball.collider->SetContactOwner(log);
    ball.collider->SetContactOwner(other.node->AddComponent<ContactLog>()); // refused: another node

    SceneNode* copy = scene.Instantiate(*ball.node);
    const struct {
        const char* name;
        CircleCollider2D* collider;
        ContactLog* owner;
        Body2D* asBody;
    } cases[] = {
        {"claimed", ball.collider, log, nullptr},
        {"never claimed", other.collider, nullptr, nullptr},
        {"copied", copy->GetComponent<CircleCollider2D>(), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.collider->ContactOwner<ContactLog>(), c.owner) << c.name;
        EXPECT_EQ(c.collider->ContactOwner<Body2D>(), c.asBody) << c.name;
    }
}

// Reports go only to components that listen for them: a node with no contact hooks costs the
// contact nothing, and its partner still hears of it.
TEST(ContactReportTest, OnlyListeningNodesHearOfAContact) {
    Scene scene;
    EdgeCollider2D* floor = MakeEdge(scene, {{-5, 0}, {5, 0}});
    Ball ball = MakeBall(scene, {0, 1});
    auto* ballLog = ball.node->AddComponent<ContactLog>();
    EXPECT_EQ(floor->Node().ComponentHooks() & (hooks::kContactBegin | hooks::kContactPersist), 0u);
    EXPECT_NE(ball.node->ComponentHooks() & hooks::kContactPersist, 0u);

    Steps(scene, 100);

    EXPECT_EQ(ballLog->begins.size(), 1u);
    EXPECT_GT(ballLog->persists.size(), 10u);
    auto* lateLog =
        floor->Node().AddComponent<ContactLog>(); // a listener that joins later hears from then on
    Steps(scene, 3);
    EXPECT_EQ(lateLog->persists.size(), 3u);
}

} // namespace
