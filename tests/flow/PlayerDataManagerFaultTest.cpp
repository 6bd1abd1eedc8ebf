// The save at a pause when the disk works against it: full, or cut off at any byte of the file.
// The pause reports the failure as an error line, the game keeps running with its level in
// memory, a restart finds the last good save, and the next pause that can write does.
#include "flow/PlayerDataManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "commons/utilities/SerializationUtility.h"
#include "engine/scene/Scene.h"
#include "flow/PlayerData.h"
#include "support/FileSizeLimit.h"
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
    faults.push_back({"disk full", [this](engine::Scene& scene) {
                          // /dev/full refuses every write with "no space left on device".
                          std::filesystem::create_symlink("/dev/full", folder.File(kFile + ".tmp"));
                          scene.NotifyPause(true);
                      }});
    const std::size_t size = Thornvale::Commons::Utilities::SerializationUtility::Serialize(PlayerData{}).size();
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
        auto game = Start(data);
        data->ToNextLevel();
        data->ToNextLevel();
        game->NotifyPause(true); // the last good save: level 3
        data->ToNextLevel();

        fault.failingPause(*game);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.lines[0].text.rfind("Exception in PlayerDataManager.OnPause: ", 0), 0u) << log.lines[0].text;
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
