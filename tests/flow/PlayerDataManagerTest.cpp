#include "flow/PlayerDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <unistd.h>

#include "commons/utilities/BackgroundSaveWriter.h"
#include "commons/utilities/ScopedSaveWriter.h"
#include "commons/utilities/SerializationUtility.h"
#include "engine/scene/Scene.h"
#include "flow/PlayerData.h"
#include "support/LogCapture.h"
#include "support/ScriptedWrites.h"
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

// The highest level a save can hold: winning it keeps it (one more would wrap to a negative level
// that the next start refuses, dropping the player to level 1).
TEST_F(PlayerDataManagerTest, WinningTheLastLevelKeepsTheLevelInRange) {
    constexpr int kLast = std::numeric_limits<int>::max();
    Thornvale::Commons::Utilities::SerializationUtility::SaveToPersistentDataPath("player.data",
                                                                                  PlayerData{kLast - 1});
    PlayerDataManager& data = Start();
    data.ToNextLevel();
    EXPECT_EQ(data.CurrentLevel(), kLast);
    data.ToNextLevel();
    EXPECT_EQ(data.CurrentLevel(), kLast);
    scene->NotifyPause(true);
    EXPECT_EQ(Start().CurrentLevel(), kLast);
    EXPECT_TRUE(log.lines.empty());
}

// A save of a shorter stream over a longer old file, by a writer that does not truncate, leaves
// the old file's tail after the end record: the save is still the player's.
TEST_F(PlayerDataManagerTest, ASaveFollowedByStaleBytesLoadsItsLevel) {
    using Thornvale::Commons::Utilities::NrbfWriter;
    NrbfWriter older;
    older.Int32("Level", 9);
    std::vector<std::uint8_t> file =
        older.Finish("PlayerData", "An.Older.And.Much.Longer.Module.Name, Version=1.0.0.0, Culture=neutral, "
                                   "PublicKeyToken=null");
    const std::vector<std::uint8_t> current =
        Thornvale::Commons::Utilities::SerializationUtility::Serialize(PlayerData{14});
    ASSERT_LT(current.size(), file.size());
    std::copy(current.begin(), current.end(), file.begin());
    folder.Write("player.data", file);
    EXPECT_EQ(Start().CurrentLevel(), 14);
    EXPECT_TRUE(log.lines.empty());
}

// An unreadable save is moved aside before anything can write over it: the next pause saves the
// level in play, and the bad file is still there under a name that says what it is.
TEST_F(PlayerDataManagerTest, AnUnreadableSaveIsKeptBesideTheNextSave) {
    const std::vector<std::uint8_t> damaged = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x42};
    folder.Write("player.data.unreadable", {1, 2, 3}); // an older one: only one copy is kept
    folder.Write("player.data", damaged);
    PlayerDataManager& data = Start();
    EXPECT_EQ(data.CurrentLevel(), 1);
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    const std::string kept = "kept as \"" + folder.File("player.data.unreadable").string() + "\"";
    EXPECT_NE(log.lines[0].text.find(kept), std::string::npos) << log.lines[0].text;

    data.ToNextLevel();
    scene->NotifyPause(true);
    EXPECT_EQ(folder.Read("player.data.unreadable"), damaged);
    EXPECT_EQ(Start().CurrentLevel(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// On the desktop a win's save goes to the writer's thread: the win does not wait for the disk,
// a start meanwhile reads the level posted, and a failure is logged once, on the frame it is
// known. A pause waits for its save: the file holds the level when the pause hook returns.
TEST_F(PlayerDataManagerTest, AWinsSaveDoesNotWaitAndAPausesSaveIsOnDiskWhenThePauseReturns) {
    using namespace Thornvale::Commons::Utilities;
    ScriptedWrites writes;
    ScopedSaveWriter saves(std::make_shared<BackgroundSaveWriter>(
        writes.Function([](const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
            usleep(20000); // a slow disk: a pause that did not wait would return before the file is there
            SerializationUtility::WriteFileAtomically(path, bytes);
        })));
    PlayerDataManager& data = Start();
    writes.HoldNext();
    writes.Fail(folder.File("player.data"));
    data.ToNextLevel();
    EXPECT_TRUE(data.Save()) << "no answer yet";
    writes.WaitUntilHeld();
    {
        engine::Scene other;
        EXPECT_EQ(other.CreateNode("Data")->AddComponent<PlayerDataManager>()->CurrentLevel(), 2)
            << "the level posted, not the file's";
    }
    scene->Tick(1.0f / 60.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "still being written";
    writes.Release();
    saves.Writer().Drain();
    scene->Tick(1.0f / 60.0f);
    scene->Tick(1.0f / 60.0f);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.lines[0].text.rfind("The level could not be saved: ", 0), 0u) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("No space left on device"), std::string::npos) << log.lines[0].text;

    writes.Mend(folder.File("player.data"));
    PlayerDataManager& next = Start(); // the failed save left no file: level 1
    next.ToNextLevel();
    next.ToNextLevel();
    scene->NotifyPause(true);
    EXPECT_EQ(Thornvale::Commons::Utilities::NrbfReader::ReadRoot(folder.Read("player.data")).Int32("Level"),
              3);
}
