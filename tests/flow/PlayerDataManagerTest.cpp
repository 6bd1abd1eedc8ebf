#include "flow/PlayerDataManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/scene/Scene.h"
#include "flow/PlayerData.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

namespace {

const std::size_t L = PlayerData::kLibraryName.size();

class PlayerDataManagerTest : public ::testing::Test {
protected:
    // A fresh start of the game: a new scene whose manager loads the file.
    PlayerDataManager& Start() {
        scene = std::make_unique<engine::Scene>();
        return *scene->CreateNode("Data")->AddComponent<PlayerDataManager>();
    }

    TemporaryDataFolder folder;
    LogCapture log;
    std::unique_ptr<engine::Scene> scene;
};

} // namespace

TEST_F(PlayerDataManagerTest, FirstStartIsLevelOneAndNothingIsWrittenUntilAPause) {
    PlayerDataManager& data = Start();
    EXPECT_EQ(data.CurrentLevel(), 1);
    data.ToNextLevel();
    scene->NotifyQuit();
    scene->NotifyPause(false);
    EXPECT_FALSE(std::filesystem::exists(folder.File("player.data"))) << "quitting and resuming save nothing";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlayerDataManagerTest, PauseSavesTheLevelAndTheNextStartResumesThere) {
    PlayerDataManager& data = Start();
    data.ToNextLevel();
    scene->NotifyPause(true);
    EXPECT_EQ(folder.Read("player.data").size(), 60 + L);
    EXPECT_EQ(Start().CurrentLevel(), 2);

    // A later save of a smaller level keeps the length and reads back.
    folder.Write("player.data", {});
    PlayerDataManager& fresh = Start();
    EXPECT_EQ(fresh.CurrentLevel(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "a zero-length file is unreadable";
    scene->NotifyPause(true);
    EXPECT_EQ(folder.Read("player.data").size(), 60 + L);
    EXPECT_EQ(Start().CurrentLevel(), 1);
}

TEST_F(PlayerDataManagerTest, ASaveThatFailsIsReportedByThePauseAndKeepsTheLevel) {
    PlayerDataManager& data = Start();
    data.ToNextLevel();
    std::filesystem::create_directory(folder.File("player.data.tmp")); // the temporary file cannot be made
    scene->NotifyPause(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(data.CurrentLevel(), 2);
    EXPECT_FALSE(std::filesystem::exists(folder.File("player.data")));
}
