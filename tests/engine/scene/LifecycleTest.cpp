// The order in which the scene calls component hooks, within one frame and across frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Record writes through this pointer without a check, so Spy hooks may run only between SetUp and
// TearDown of the fixture, which point it at the fixture's list and clear it again.
std::vector<std::string>* g_calls = nullptr;

class Spy : public Component {
    ENGINE_COMPONENT(Spy)
public:
    std::string tag = "spy";
    // The throw comes after Record, so a throwing frame still appears in the list of calls.
    bool throwOnFrame = false;

protected:
    void Record(const char* hook) { g_calls->push_back(tag + "." + hook); }
    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnDisable() override { Record("disable"); }
    void OnStart() override { Record("start"); }
    void OnFrame() override {
        Record("frame");
        if (throwOnFrame)
            throw std::runtime_error("boom");
    }
    void OnPhysicsStep() override { Record("physics"); }
    void OnLateFrame() override { Record("late"); }
    void OnPause(bool p) override { Record(p ? "pause" : "resume"); }
    void OnQuit() override { Record("quit"); }
    void OnDestroyed() override { Record("destroyed"); }
};

// Overrides nothing periodic: the scene must not put it in any tick list.
class Quiet : public Component {
    ENGINE_COMPONENT(Quiet)
};

// Listens to a program-wide event from every enable on, as the game's feedback components do.
Event<> g_bell;

class Listener : public Component {
    ENGINE_COMPONENT(Listener)
public:
    int rings = 0;

protected:
    // Subscribes on every enable and has no OnDisable to undo it. Listen must keep this to one
    // handler per component, which the last test checks by enabling twice.
    void OnEnable() override { Listen(g_bell.Subscribe<&Listener::Ring>(this)); }

private:
    void Ring() { ++rings; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    // Empties the list as it returns it, so each expectation sees only the calls made since the
    // previous TakeCalls.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    Scene scene;
};

TEST_F(LifecycleTest, FirstFrameRunsStartThenPhysicsThenFrameThenLate) {
    scene.Time().fixedDeltaTime = 0.02f;
    SceneNode* node = scene.CreateNode("n");
    node->AddComponent<Spy>();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"spy.create", "spy.enable"}));

    scene.Tick(0.05f); // two fixed steps fit into 50 ms
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"spy.start", "spy.physics", "spy.physics", "spy.frame", "spy.late"}));
    scene.Tick(0.01f); // 10 ms left over + 10 ms: one more step
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"spy.physics", "spy.frame", "spy.late"}));
}

// Enable and disable are recorded inside SetActive and SetEnabled themselves, while start waits
// for the first Tick in which the component is active.
TEST_F(LifecycleTest, InactiveOrDisabledComponentsGetNoTicksAndStartOnlyWhenActive) {
    SceneNode* parent = scene.CreateNode("parent");
    SceneNode* child = parent->CreateChild("child");
    auto* spy = child->AddComponent<Spy>();
    parent->SetActive(false);
    // Drops the calls made while setting up, so that the next check sees the inactive frame alone.
    TakeCalls();

    scene.Tick(0.02f);
    EXPECT_TRUE(TakeCalls().empty());

    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"spy.enable"}));
    scene.Tick(0.02f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"spy.start", "spy.physics", "spy.frame", "spy.late"}));

    // The one disable comes from this call; the frame after it adds nothing.
    spy->SetEnabled(false);
    scene.Tick(0.02f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"spy.disable"}));
}

TEST_F(LifecycleTest, ComponentsAreTickedInOrderOfEntry) {
    SceneNode* node = scene.CreateNode("n");
    node->AddComponent<Spy>()->tag = "a";
    scene.CreateNode("m")->AddComponent<Spy>()->tag = "b";
    // A frame of zero length gets the starts out of the way, so the next one lists ticks alone.
    scene.Tick(0.0f);
    TakeCalls();
    scene.Tick(0.02f);
    // Each phase runs through all components before the next phase begins: a and b both step
    // before either gets its frame.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"a.physics", "b.physics", "a.frame", "b.frame", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, PauseQuitAndDestroyReachTheComponent) {
    SceneNode* node = scene.CreateNode("n");
    node->AddComponent<Spy>();
    scene.NotifyPause(true);
    scene.NotifyPause(false);
    scene.NotifyQuit();
    // Disable and destroyed are called within Destroy, and the node can no longer be found by
    // name, all before another Tick.
    scene.Destroy(node);
    auto calls = TakeCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"spy.create", "spy.enable", "spy.pause", "spy.resume",
                                               "spy.quit", "spy.disable", "spy.destroyed"}));
    EXPECT_EQ(scene.FindNode("n"), nullptr);
    scene.Tick(0.02f); // the destroyed node is freed without ticks
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedWithItsNameAndTheNextFrameStillRuns) {
    LogCapture log;
    scene.CreateNode("n")->AddComponent<Spy>()->throwOnFrame = true;
    scene.CreateNode("m")->AddComponent<Spy>()->tag = "other";
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    // Two frames give two log entries, so a component that throws stays in the tick list and is
    // called again.
    EXPECT_EQ(log.Count(LogLevel::Error, "Exception in Spy.OnFrame: boom"), 2);
    auto calls = TakeCalls();
    // The late hook of another component is the strictest witness: it comes after the exception
    // both in order of entry and in phase.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "other.late"), 2);
}

// Both components are built on their own, without a node or scene, so the mask depends on the
// class alone. Spy also overrides OnStart, OnPause and others, but only the three periodic hooks
// have bits here.
TEST_F(LifecycleTest, HookMaskListsOnlyOverriddenTicks) {
    Spy spy;
    Quiet quiet;
    EXPECT_EQ(spy.HookMask(), hooks::kFrame | hooks::kPhysicsStep | hooks::kLateFrame);
    EXPECT_EQ(quiet.HookMask(), 0u);
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsOnTheNextFrame) {
    class Adder : public Component {
        ENGINE_COMPONENT(Adder)
    protected:
        void OnFrame() override {
            // Without this flag every frame would add another Spy and the second list would not
            // match.
            if (!added) {
                added = true;
                Node().AddComponent<Spy>()->tag = "late-comer";
            }
        }

    public:
        bool added = false;
    };
    scene.CreateNode("n")->AddComponent<Adder>();
    scene.Tick(0.02f);
    // Created inside AddComponent, before the tag was set.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"spy.create", "spy.enable"}));
    scene.Tick(0.02f);
    // The frame that added the component gave it neither start nor late; its first full round
    // comes one frame later, by then under its new tag.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"late-comer.start", "late-comer.physics",
                                                     "late-comer.frame", "late-comer.late"}));
}

} // namespace

TEST_F(LifecycleTest, ASubscriptionKeptByAComponentEndsWhenItIsDestroyedNotWhenItIsFreed) {
    // The event is shared by the whole program, so the test compares with the count it found
    // instead of assuming zero.
    const std::size_t before = g_bell.HandlerCount();
    SceneNode* node = scene.CreateNode("n");
    auto* listener = node->AddComponent<Listener>();
    node->SetActive(false);
    node->SetActive(true); // a second enable subscribes again: still one handler
    EXPECT_EQ(g_bell.HandlerCount(), before + 1);
    g_bell.Raise();
    EXPECT_EQ(listener->rings, 1);

    // Cloned while the original is subscribed: copying the component must not copy its
    // subscription, or a ring would count twice.
    const std::unique_ptr<Component> copy = listener->Clone();
    EXPECT_EQ(g_bell.HandlerCount(), before + 1) << "a copy listens to nothing until it is enabled";

    scene.Destroy(node); // freed only at the end of the frame, but deaf from now on
    EXPECT_EQ(g_bell.HandlerCount(), before);
    g_bell.Raise();
    EXPECT_EQ(listener->rings, 1);
    // The listener pointer is read for the last time before this Tick, because the end of the
    // frame frees the component.
    scene.Tick(0.02f);
}
