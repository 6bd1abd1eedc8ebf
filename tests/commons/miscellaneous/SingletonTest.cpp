/*
 * Pins down when a singleton that is found or created on demand hands out an object and when it
 * hands out null. The cases set up a running scene holding a SingletonScene, call
 * Manager::Instance(), then compare pointers, count the managers in the scene and read the
 * captured log. The running scene must exist before Instance() is called, since both the search
 * and the creation happen in it; a destroyed manager or a quit ends the supply until another scene
 * runs.
 */
#include "commons/miscellaneous/ASingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "commons/miscellaneous/SingletonScene.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

namespace singleton_test {

// Sits in a named namespace because its qualified name is part of the node name and the log
// messages that the tests compare.
class Manager : public Thornvale::Commons::Miscellaneous::ASingleton<Manager> {
    ENGINE_COMPONENT(Manager)
public:
    // Atomic because the concurrent test may construct the object on a worker thread. The copy
    // constructor counts too, so a copy cannot slip past the total.
    static inline std::atomic<int> created{0};
    Manager() { ++created; }
    Manager(const Manager& other) : ASingleton(other) { ++created; }
};

} // namespace singleton_test

namespace {

using singleton_test::Manager;
using Thornvale::Commons::Miscellaneous::SingletonScene;

// A running scene of its own for each case: its SingletonScene starts the singletons afresh.
struct RunningScene {
    engine::Scene scene;
    RunningScene() { scene.CreateNode("Singletons")->AddComponent<SingletonScene>(); }
    std::size_t Managers() const {
        std::vector<Manager*> all;
        scene.FindComponents<Manager>(all);
        return all.size();
    }
};

struct SingletonFixture : ::testing::Test {
    RunningScene running;
    engine::Scene& scene = running.scene;
    LogCapture log;
    // The counter is static and outlives each scene, so it has to return to zero before a test
    // reads it.
    void SetUp() override { Manager::created = 0; }
    std::size_t Managers() const { return running.Managers(); }
};

const std::string kDestroyedWarning =
    "[Singleton] Instance 'singleton_test::Manager' already destroyed. Returning null.";

TEST_F(SingletonFixture, ReturnsTheActiveObjectAlreadyInTheScene) {
    auto* inactive = scene.CreateNode("Off")->AddComponent<Manager>();
    inactive->Node().SetActive(false);
    auto* placed = scene.CreateNode("Placed")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), placed);
    // Still two: the lookup skipped the inactive manager and made no third one. The count includes
    // managers on inactive nodes.
    EXPECT_EQ(Managers(), 2u);
}

TEST_F(SingletonFixture, CreatesExactlyOneNamedObjectWhenNoneExists) {
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetScene(), &scene);
    EXPECT_EQ(first->Node().Name(), "singleton_test::Manager (Singleton)");
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Managers(), 1u);
}

TEST_F(SingletonFixture, ConcurrentFirstCallsCreateOneInstance) {
    // Sized up front so that the references held by the threads stay valid. Each thread writes its
    // own slot, and the slots are read only after the joins.
    std::vector<Manager*> seen(4);
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = Manager::Instance(); });
    for (auto& t : threads)
        t.join();
    for (Manager* m : seen)
        EXPECT_EQ(m, seen[0]);
    EXPECT_EQ(Manager::created.load(), 1);
}

TEST(SingletonTest, AfterDestructionOrQuitItReturnsNullWithAWarning) {
    for (bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "quit" : "destroyed");
        RunningScene running;
        engine::Scene& scene = running.scene;
        LogCapture log;
        auto* survivor = scene.CreateNode("Survivor")->AddComponent<Manager>();
        Manager* instance = Manager::Instance();
        if (byQuit) {
            scene.NotifyQuit();
        } else {
            // Destroys a manager other than the one Instance() returned; that is enough to shut
            // the singleton down while the survivor still lives.
            scene.Destroy(scene.CreateNode("Other")->AddComponent<Manager>()->NodePtr());
        }
        // Taken after the shutdown, so an equal count later proves that the refused call created
        // nothing.
        const std::size_t before = running.Managers();
        EXPECT_EQ(Manager::Instance(), nullptr);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, kDestroyedWarning));
        EXPECT_EQ(running.Managers(), before);
        EXPECT_EQ(instance, survivor);
    }
}

// Shutting down lasts as long as its running scene: the next one has a singleton again, found or
// made in that scene, never the old scene's object.
TEST(SingletonTest, EachRunningSceneStartsAfresh) {
    LogCapture log;
    auto first = std::make_unique<RunningScene>();
    Manager* old = Manager::Instance();
    ASSERT_NE(old, nullptr);
    first->scene.Destroy(old->NodePtr());
    ASSERT_EQ(Manager::Instance(), nullptr);

    RunningScene second;
    Manager* fresh = Manager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetScene(), &second.scene);
    // The first scene dies while the second runs; its teardown must not shut down the second
    // scene's singleton.
    first.reset();
    EXPECT_EQ(Manager::Instance(), fresh);
    // The single warning comes from the refused call in the first scene; the calls in the second
    // add none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kDestroyedWarning), 1);
}

// Once the marker is gone with its scene, there is no running scene: no dangling one.
TEST(SingletonTest, WithoutARunningSceneNothingIsMadeAndAnErrorSaysWhy) {
    {
        RunningScene gone;
        ASSERT_EQ(SingletonScene::Get(), &gone.scene);
    }
    EXPECT_EQ(SingletonScene::Get(), nullptr);
    LogCapture log;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Error,
                "[Singleton] No scene to create 'singleton_test::Manager' in: put a SingletonScene component "
                "in the running scene."));
}

} // namespace
