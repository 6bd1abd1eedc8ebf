#include "commons/miscellaneous/ASingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "commons/miscellaneous/SingletonScene.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

namespace singleton_test {

class Manager : public Thornvale::Commons::Miscellaneous::ASingleton<Manager> {
    ENGINE_COMPONENT(Manager)
public:
    static inline std::atomic<int> created{0};
    Manager() { ++created; }
    Manager(const Manager& other) : ASingleton(other) { ++created; }
};

} // namespace singleton_test

namespace {

using singleton_test::Manager;
using Thornvale::Commons::Miscellaneous::SingletonScene;

struct SingletonFixture : ::testing::Test {
    engine::Scene scene;
    LogCapture log;
    void SetUp() override {
        Manager::ResetForTests();
        Manager::created = 0;
        SingletonScene::Set(&scene);
    }
    void TearDown() override { SingletonScene::Set(nullptr); }
    std::size_t Managers() const {
        std::vector<Manager*> all;
        scene.FindComponents<Manager>(all);
        return all.size();
    }
};

TEST_F(SingletonFixture, ReturnsTheActiveObjectAlreadyInTheScene) {
    auto* inactive = scene.CreateNode("Off")->AddComponent<Manager>();
    inactive->Node().SetActive(false);
    auto* placed = scene.CreateNode("Placed")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(Managers(), 2u);
}

TEST_F(SingletonFixture, CreatesExactlyOneNamedObjectWhenNoneExists) {
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Node().Name(), "singleton_test::Manager (Singleton)");
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Managers(), 1u);
}

TEST_F(SingletonFixture, ConcurrentFirstCallsCreateOneInstance) {
    std::vector<Manager*> seen(4);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = Manager::Instance(); });
    for (auto& t : threads) t.join();
    for (Manager* m : seen) EXPECT_EQ(m, seen[0]);
    EXPECT_EQ(Manager::created.load(), 1);
}

TEST_F(SingletonFixture, AfterDestructionOrQuitItReturnsNullWithAWarning) {
    const std::string warning = "[Singleton] Instance 'singleton_test::Manager' already destroyed. Returning null.";
    for (bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "quit" : "destroyed");
        Manager::ResetForTests();
        log.Clear();
        auto* survivor = scene.CreateNode("Survivor")->AddComponent<Manager>();
        Manager* instance = Manager::Instance();
        if (byQuit) {
            scene.NotifyQuit();
        } else {
            scene.Destroy(scene.CreateNode("Other")->AddComponent<Manager>()->NodePtr());
        }
        const std::size_t before = Managers();
        EXPECT_EQ(Manager::Instance(), nullptr);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, warning));
        EXPECT_EQ(Managers(), before);
        EXPECT_EQ(instance, survivor);
        scene.Destroy(survivor->NodePtr());
    }
}

} // namespace
