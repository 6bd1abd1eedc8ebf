/*
 * Checks a state machine driven by enum triggers, using three small states that write each hook
 * call to a shared log. The fixture puts the states and the machine on one scene node; a test then
 * adds edges, sets triggers or ticks the scene, and compares the log and the current state with
 * what it expects. The order of the log entries matters as much as their content, since it shows
 * when a queued trigger runs. States can also be loaded with triggers to set from inside their own
 * hooks, which is how transitions that start during other transitions are tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "flow/AEnumContext.h"
#include "support/LogCapture.h"

namespace {

enum class Trig { Go = 0, Back = 1, Stay = 2 };
// The expected error texts below contain these names, so changing one here breaks those checks.
const char* EnumName(Trig t) {
    switch (t) {
    case Trig::Go:
        return "Go";
    case Trig::Back:
        return "Back";
    case Trig::Stay:
        return "Stay";
    }
    return "?";
}

// Points at the running test's log. The components are created by AddComponent without arguments,
// so they reach the log through this global.
std::vector<std::string>* g_log;

// The number makes each state a distinct type, which lets GetComponent tell them apart on one
// node, and also gives the prefix of its log entries.
template <int N> class StateN : public AEnumContextState<Trig> {
public:
    void OnEntry() override {
        g_log->push_back(Name() + ".entry");
        // The list is emptied before its triggers are set, so a later entry does not send them
        // again. Without that, an S1 that sets Back and then Go on entry would be re-entered by
        // its own Go and never settle.
        SetAll(std::exchange(triggersOnEntry, {}), ".entry returns");
    }
    void OnExit() override {
        g_log->push_back(Name() + ".exit");
        SetAll(std::exchange(triggersOnExit, {}), ".exit returns");
    }
    void OnTick() override { g_log->push_back(Name() + ".tick"); }
    static std::string Name() { return "S" + std::to_string(N); }
    using AEnumContextState<Trig>::SetTrigger;

    // Set from inside the next OnEntry / OnExit (once).
    std::vector<Trig> triggersOnEntry;
    std::vector<Trig> triggersOnExit;

private:
    // Sets the triggers, then notes when the hook returns (only for hooks that set any).
    void SetAll(const std::vector<Trig>& triggers, const char* returns) {
        for (Trig t : triggers)
            SetTrigger(t);
        // This entry shows that SetTrigger came back before the next transition began: "S1.entry
        // returns" must stand ahead of "S1.exit".
        if (!triggers.empty())
            g_log->push_back(Name() + returns);
    }
};

// Writes down which of the scene's ticks is running.
class TickObserver : public engine::Component {
    ENGINE_COMPONENT(TickObserver)
protected:
    void OnPhysicsStep() override { g_log->push_back("physics"); }
    void OnFrame() override { g_log->push_back("frame"); }
    void OnLateFrame() override { g_log->push_back("late"); }
};
class S0 : public StateN<0> {
    ENGINE_COMPONENT(S0)
};
class S1 : public StateN<1> {
    ENGINE_COMPONENT(S1)
};
class S2 : public StateN<2> {
    ENGINE_COMPONENT(S2)
};

class Machine : public AEnumContext<Trig> {
    ENGINE_COMPONENT(Machine)
public:
    using AEnumContext<Trig>::AddEdge;
    using AEnumContext<Trig>::EnterInitialState;

protected:
    // The machine looks for its first state on its own node, so S0 has to be there as well.
    State* InitialState() override { return GetComponent<S0>(); }
};

class AEnumContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any component exists, so that a hook called while the node is being built
        // would be logged too.
        g_log = &log;
        node = scene.CreateNode("flow");
        s0 = node->AddComponent<S0>();
        s1 = node->AddComponent<S1>();
        s2 = node->AddComponent<S2>();
        machine = node->AddComponent<Machine>();
    }
    // The log belongs to the fixture and dies with it, so the global must not keep its address.
    void TearDown() override { g_log = nullptr; }
    // Hands over the entries and leaves the log empty, so each check sees only what happened since
    // the previous one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    engine::Scene scene;
    engine::SceneNode* node;
    S0* s0;
    S1* s1;
    S2* s2;
    Machine* machine;
};

TEST_F(AEnumContextTest, StartsInInitialStateWithoutEnteringItAndTicksOnLateFrameByDefault) {
    EXPECT_EQ(machine->CurrentState(), s0);
    scene.Tick(0.02f);
    // A lone tick entry also proves that S0 was not entered, since OnEntry would have logged
    // "S0.entry".
    EXPECT_EQ(Take(), (std::vector<std::string>{"S0.tick"}));
}

TEST_F(AEnumContextTest, PhysicsStepModeTicksOnlyOnPhysicsSteps) {
    machine->SetTickMode(Machine::TickMode::PhysicsStep);
    scene.Time().fixedDeltaTime = 0.01f;
    // A frame of 0.03 s holds three steps of 0.01 s, hence three ticks of the state.
    scene.Tick(0.03f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"S0.tick", "S0.tick", "S0.tick"}));
    // A frame of no length adds no physics step, so the state is not ticked.
    scene.Tick(0.0f);
    EXPECT_TRUE(Take().empty());
}

// Two physics steps per frame; the machine's node came first, so within each tick the state is
// ticked before the observer speaks.
TEST_F(AEnumContextTest, EachTickModeTicksTheStateOnItsOwnTickOnly) {
    scene.CreateNode("observer")->AddComponent<TickObserver>();
    scene.Time().fixedDeltaTime = 0.01f;
    struct Case {
        Machine::TickMode mode;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        {Machine::TickMode::Frame, {"physics", "physics", "S0.tick", "frame", "late"}},
        {Machine::TickMode::PhysicsStep, {"S0.tick", "physics", "S0.tick", "physics", "frame", "late"}},
        {Machine::TickMode::LateFrame, {"physics", "physics", "frame", "S0.tick", "late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        machine->SetTickMode(c.mode);
        Take();
        scene.Tick(0.02f);
        EXPECT_EQ(Take(), c.ticks);
    }
}

TEST_F(AEnumContextTest, StateEdgeWinsOverAnyEdgeAndAnyEdgeToCurrentReentersIt) {
    machine->AddEdge(s0, s1, Trig::Go);
    // Without a source state the edge applies in any state; the state given is the target.
    machine->AddEdge(s2, Trig::Go);
    machine->AddEdge(s0, Trig::Stay);
    // S0 has its own Go edge to S1, which is taken ahead of the any-state edge to S2.
    machine->SetTrigger(Trig::Go);
    EXPECT_EQ(machine->CurrentState(), s1);
    machine->SetTrigger(Trig::Go); // no edge from S1: the any-state edge
    EXPECT_EQ(machine->CurrentState(), s2);
    Take();
    machine->SetTrigger(Trig::Stay);
    // The machine is already in S0, yet the edge runs in full and logs S0.exit and S0.entry once
    // more.
    machine->SetTrigger(Trig::Stay);
    EXPECT_EQ(Take(), (std::vector<std::string>{"S2.exit", "S0.entry", "S0.exit", "S0.entry"}));
}

TEST_F(AEnumContextTest, DuplicateEdgesThrowNamingTheTriggerAndKeepTheFirst) {
    machine->AddEdge(s0, s1, Trig::Back);
    try {
        machine->AddEdge(s0, s2, Trig::Back);
        FAIL() << "expected a throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Event Back already assigned.");
    }
    EXPECT_NO_THROW(machine->AddEdge(s2, s1, Trig::Back)); // other source
    EXPECT_NO_THROW(machine->AddEdge(s1, Trig::Back));     // any-state edge may share the trigger
    // The any-state edges allow one target per trigger among themselves, just as each source state
    // does.
    EXPECT_THROW(machine->AddEdge(s2, Trig::Back), std::runtime_error);
    // Both accepted edges lead to S1 and both rejected ones to S2, so ending in S1 shows that no
    // rejected edge replaced an earlier one.
    machine->SetTrigger(Trig::Back);
    EXPECT_EQ(machine->CurrentState(), s1);
}

TEST_F(AEnumContextTest, TriggerWithoutEdgeIsLoggedAndChangesNothing) {
    LogCapture capture;
    // Go is known to the machine, but only from S1, so it must not move a machine that stands in
    // S0.
    machine->AddEdge(s1, s2, Trig::Go);
    machine->SetTrigger(Trig::Go);
    EXPECT_EQ(machine->CurrentState(), s0);
    EXPECT_TRUE(Take().empty()) << "no OnExit of the current state";
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "There's no event Go for S0"));
}

// A trigger set from a state's hook while a transition runs waits for the transition to finish
// and is then resolved against the state just entered: each state is exited once per entry, and
// the state entered last is the current one.
TEST_F(AEnumContextTest, TriggersSetDuringATransitionRunAfterItAgainstTheStateEntered) {
    machine->AddEdge(s0, s1, Trig::Go);
    machine->AddEdge(s1, s2, Trig::Go);
    // Back leads to S0 and Stay to S2 from any state, so only Go depends on the state it is
    // resolved against.
    machine->AddEdge(s0, Trig::Back);
    machine->AddEdge(s2, Trig::Stay);
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::vector<std::string> hooks;
        AEnumContextState<Trig>* current;
    };
    const Case cases[] = {
        {"from OnEntry",
         [&] { s1->triggersOnEntry = {Trig::Go}; },
         {"S0.exit", "S1.entry", "S1.entry returns", "S1.exit", "S2.entry"},
         s2},
        {"from OnExit",
         [&] { s0->triggersOnExit = {Trig::Go}; },
         {"S0.exit", "S0.exit returns", "S1.entry", "S1.exit", "S2.entry"},
         s2},
        {"two, in order",
         [&] {
             // Stay moves S1 to S2, then Back moves S2 to S0; the reverse order would end in S2.
             s1->triggersOnEntry = {Trig::Stay, Trig::Back};
         },
         {"S0.exit", "S1.entry", "S1.entry returns", "S1.exit", "S2.entry", "S2.exit", "S0.entry"},
         s0},
        {"each against the state current at its turn",
         [&] {
             // Back leads to S0 first, so Go takes the edge from S0 to S1. Had Go been resolved
             // when it was set, in S1, it would have led to S2.
             s1->triggersOnEntry = {Trig::Back, Trig::Go};
         },
         {"S0.exit", "S1.entry", "S1.entry returns", "S1.exit", "S0.entry", "S0.exit", "S1.entry"},
         s1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine->SetTrigger(Trig::Back); // back to S0
        // Drops the hooks logged by the return to S0, which differ with the state the previous
        // case ended in.
        Take();
        c.plant();
        machine->SetTrigger(Trig::Go);
        EXPECT_EQ(Take(), c.hooks);
        EXPECT_EQ(machine->CurrentState(), c.current);
    }
}

TEST_F(AEnumContextTest, TriggersSetWhileEnteringTheInitialStateRunOnceItIsEntered) {
    machine->AddEdge(s0, s1, Trig::Go);
    // The machine starts out in S0 without entering it, so this trigger waits until
    // EnterInitialState calls OnEntry.
    s0->triggersOnEntry = {Trig::Go};
    machine->EnterInitialState();
    EXPECT_EQ(Take(), (std::vector<std::string>{"S0.entry", "S0.entry returns", "S0.exit", "S1.entry"}));
    EXPECT_EQ(machine->CurrentState(), s1);
}

TEST_F(AEnumContextTest, StateForwardsItsTriggerToTheMachineOnItsNode) {
    machine->AddEdge(s0, s1, Trig::Go);
    // Called on the state from outside any hook, so no transition is running and the machine has
    // moved by the time the call returns.
    s0->SetTrigger(Trig::Go);
    EXPECT_EQ(machine->CurrentState(), s1);
}

} // namespace
