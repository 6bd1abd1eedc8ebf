#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "flow/AEnumContext.h"
#include "support/LogCapture.h"

namespace {

enum class Trig { Go = 0, Back = 1, Stay = 2 };
const char* EnumName(Trig t) {
    switch (t) {
    case Trig::Go: return "Go";
    case Trig::Back: return "Back";
    case Trig::Stay: return "Stay";
    }
    return "?";
}

std::vector<std::string>* g_log;

template <int N>
class StateN : public AEnumContextState<Trig> {
public:
    void OnEntry() override { g_log->push_back(Name() + ".entry"); }
    void OnExit() override { g_log->push_back(Name() + ".exit"); }
    void OnTick() override { g_log->push_back(Name() + ".tick"); }
    static std::string Name() { return "S" + std::to_string(N); }
    using AEnumContextState<Trig>::SetTrigger;
};
class S0 : public StateN<0> { ENGINE_COMPONENT(S0) };
class S1 : public StateN<1> { ENGINE_COMPONENT(S1) };
class S2 : public StateN<2> { ENGINE_COMPONENT(S2) };

class Machine : public AEnumContext<Trig> {
    ENGINE_COMPONENT(Machine)
public:
    using AEnumContext<Trig>::AddEdge;

protected:
    State* InitialState() override { return GetComponent<S0>(); }
};

class AEnumContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        node = scene.CreateNode("flow");
        s0 = node->AddComponent<S0>();
        s1 = node->AddComponent<S1>();
        s2 = node->AddComponent<S2>();
        machine = node->AddComponent<Machine>();
    }
    void TearDown() override { g_log = nullptr; }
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
    EXPECT_EQ(Take(), (std::vector<std::string>{"S0.tick"}));
}

TEST_F(AEnumContextTest, PhysicsStepModeTicksOnlyOnPhysicsSteps) {
    machine->SetTickMode(Machine::TickMode::PhysicsStep);
    scene.Time().fixedDeltaTime = 0.01f;
    scene.Tick(0.03f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"S0.tick", "S0.tick", "S0.tick"}));
    scene.Tick(0.0f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AEnumContextTest, StateEdgeWinsOverAnyEdgeAndAnyEdgeToCurrentReentersIt) {
    machine->AddEdge(s0, s1, Trig::Go);
    machine->AddEdge(s2, Trig::Go);
    machine->AddEdge(s0, Trig::Stay);
    machine->SetTrigger(Trig::Go);
    EXPECT_EQ(machine->CurrentState(), s1);
    machine->SetTrigger(Trig::Go); // no edge from S1: the any-state edge
    EXPECT_EQ(machine->CurrentState(), s2);
    Take();
    machine->SetTrigger(Trig::Stay);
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
    EXPECT_THROW(machine->AddEdge(s2, Trig::Back), std::runtime_error);
    machine->SetTrigger(Trig::Back);
    EXPECT_EQ(machine->CurrentState(), s1);
}

TEST_F(AEnumContextTest, TriggerWithoutEdgeIsLoggedAndChangesNothing) {
    LogCapture capture;
    machine->AddEdge(s1, s2, Trig::Go);
    machine->SetTrigger(Trig::Go);
    EXPECT_EQ(machine->CurrentState(), s0);
    EXPECT_TRUE(Take().empty()) << "no OnExit of the current state";
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "There's no event Go for S0"));
}

TEST_F(AEnumContextTest, StateForwardsItsTriggerToTheMachineOnItsNode) {
    machine->AddEdge(s0, s1, Trig::Go);
    s0->SetTrigger(Trig::Go);
    EXPECT_EQ(machine->CurrentState(), s1);
}

} // namespace
