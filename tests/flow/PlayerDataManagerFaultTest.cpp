// The save at a pause when the disk works against it: cut off at any byte of the file, or full.
// The pause reports the failure as an error line, the game keeps running with its level in
// memory, a restart finds the last good save, and the next pause that can write does.
#include "flow/PlayerDataManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "commons/utilities/SerializationUtility.h"
#include "engine/scene/Scene.h"
#include "flow/PlayerData.h"
#include "support/FileSizeLimit.h"
#include "support/FullFileSystem.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

namespace {

const std::string kFile = PlayerDataManager::PLAYER_DATA;

class PlayerDataManagerFaultTest : public ::testing::Test {
protected:
    // A start of the game in a scene of its own, as after the process was killed.
    std::unique_ptr<engine::Scene> Start(PlayerDataManager*& data) {
        auto scene = std::make_unique<engine::Scene>();
        data = scene->CreateNode("Data")->AddComponent<PlayerDataManager>();
        return scene;
    }
    // A game that saved level 3 at a pause and has won once more since: level 4 in memory.
    std::unique_ptr<engine::Scene> PlayPastTheLastSave(PlayerDataManager*& data) {
        auto game = Start(data);
        data->ToNextLevel();
        data->ToNextLevel();
        game->NotifyPause(true); // the last good save: level 3
        data->ToNextLevel();
        return game;
    }

    TemporaryDataFolder folder;
    LogCapture log;
};

} // namespace

TEST_F(PlayerDataManagerFaultTest, FailedSaveAtAPauseIsLoggedAndTheLastGoodSaveStillLoads) {
    struct Fault {
        std::string name;
        std::function<void(engine::Scene&)> failingPause;
    };
    std::vector<Fault> faults;
    const std::size_t size =
        Thornvale::Commons::Utilities::SerializationUtility::Serialize(PlayerData{}).size();
    for (std::size_t room = 0; room < size; ++room) {
        faults.push_back({"room for " + std::to_string(room) + " bytes", [room](engine::Scene& scene) {
                              FileSizeLimit limit(room);
                              scene.NotifyPause(true);
                          }});
    }

    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        std::filesystem::remove(folder.File(kFile));
        log.Clear();
        PlayerDataManager* data = nullptr;
        auto game = PlayPastTheLastSave(data);

        fault.failingPause(*game);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.lines[0].text.rfind("Exception in PlayerDataManager.OnPause: ", 0), 0u)
            << log.lines[0].text;
        EXPECT_EQ(data->CurrentLevel(), 4);
        EXPECT_FALSE(std::filesystem::exists(folder.File(kFile + ".tmp")));

        PlayerDataManager* restarted = nullptr;
        auto afterKill = Start(restarted);
        EXPECT_EQ(restarted->CurrentLevel(), 3);

        game->Tick(1.0f / 60.0f); // the game goes on
        game->NotifyPause(true);
        auto nextStart = Start(restarted);
        EXPECT_EQ(restarted->CurrentLevel(), 4);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
}

// The same on a disk with no byte left, in a child that has such a disk. Child exit codes: 0 all
// as expected, 1 the failed pause was not one error line, 2 the level in memory changed, 3 the
// last good save did not load, 4 the pause once there was room did not save.
TEST_F(PlayerDataManagerFaultTest, PauseOnAFullDiskIsLoggedAndTheLastGoodSaveStillLoads) {
    const int code = FullFileSystem::Run(folder.Path(), [this](FullFileSystem& disk) {
        PlayerDataManager* data = nullptr;
        auto game = PlayPastTheLastSave(data);
        disk.Fill();
        log.Clear();
        game->NotifyPause(true);
        if (log.Count(engine::LogLevel::Error) != 1 ||
            log.lines[0].text.find("No space left on device") == std::string::npos)
            return 1;
        if (data->CurrentLevel() != 4)
            return 2;
        PlayerDataManager* restarted = nullptr;
        auto afterKill = Start(restarted);
        if (restarted->CurrentLevel() != 3)
            return 3;
        disk.Free();
        game->NotifyPause(true);
        auto nextStart = Start(restarted);
        return restarted->CurrentLevel() == 4 ? 0 : 4;
    });
    if (code == FullFileSystem::kUnavailable)
        GTEST_SKIP() << "this system does not let a test mount a small file system of its own";
    EXPECT_EQ(code, 0);
}
