/*
 * Checks the save format of the player's level: its exact bytes, the round trip through disk, and
 * what loading does with a file it cannot accept. The fixture's Save and Load go through
 * SerializationUtility, while its folder reads and writes the same file raw, so a test can inspect
 * a save or plant a damaged one. The log shares the verdict: a missing file loads as level 1
 * silently, an unreadable one as level 1 with a single warning. Streams that Save would not
 * produce come from NrbfWriter, and a hand-written level 300 file pins the layout independently of
 * it.
 */
#include "flow/PlayerData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "commons/utilities/SerializationUtility.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

using Thornvale::Commons::Utilities::NrbfWriter;
using Thornvale::Commons::Utilities::SerializationUtility;

namespace {

const std::string kFile = "player.data";
// File offsets are given relative to this length, because the library name is the one long string
// in the stream: everything else takes 60 bytes.
const std::size_t L = PlayerData::kLibraryName.size();

void Append(std::vector<std::uint8_t>& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// The save file of level 300, written out field by field.
std::vector<std::uint8_t> Level300File() {
    std::vector<std::uint8_t> bytes = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x02, 0x00, 0x00, 0x00};
    // The name's length goes in as a single byte, which is enough for 71 characters.
    bytes.push_back(static_cast<std::uint8_t>(L));
    Append(bytes, PlayerData::kLibraryName);
    bytes.insert(bytes.end(), {0x05, 0x01, 0x00, 0x00, 0x00, 0x0A});
    Append(bytes, "PlayerData");
    bytes.insert(bytes.end(), {0x01, 0x00, 0x00, 0x00, 0x05});
    Append(bytes, "Level");
    // The level is the four bytes from 0x2C, lowest first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
    bytes.insert(bytes.end(), {0x00, 0x08, 0x02, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x0B});
    return bytes;
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
std::vector<std::uint8_t> Stream(std::string_view className, std::string_view library,
                                 void (*members)(NrbfWriter&)) {
    NrbfWriter writer;
    members(writer);
    return writer.Finish(className, library);
}

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerData Load() { return SerializationUtility::LoadFromPersistentDataPath<PlayerData>(kFile); }
    void Save(int level) { SerializationUtility::SaveToPersistentDataPath(kFile, PlayerData{level}); }

    TemporaryDataFolder folder;
    LogCapture log;
};

} // namespace

TEST_F(PlayerDataTest, SaveFileIsTheFixedStreamLayout) {
    Save(300);
    std::vector<std::uint8_t> file = folder.Read(kFile);
    EXPECT_EQ(L, 71u);
    ASSERT_EQ(file.size(), 60 + L);
    // 55 + L bytes precede the level and one byte follows it, which makes the 60 + L total. Level
    // 300 needs two nonzero bytes, so a wrong byte order would show.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 55 + L, file.begin() + 59 + L),
              (std::vector<std::uint8_t>{0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(file, Level300File());
}

TEST_F(PlayerDataTest, SavesAndLoadsTheLevelKeepingTheFileLength) {
    // Going down from 300 to 1 and then up to the largest int shows that the length does not
    // depend on the number of digits.
    for (int level : {300, 2, 1, 2147483647}) {
        Save(level);
        EXPECT_EQ(folder.Read(kFile).size(), 60 + L);
        EXPECT_EQ(Load().Level, level);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlayerDataTest, FirstStartIsLevelOneSilently) {
    EXPECT_EQ(Load().Level, 1);
    EXPECT_TRUE(log.lines.empty());
}

// The class name must match but the library name is not compared, so a save survives a change of
// module name or version.
TEST_F(PlayerDataTest, SaveFromAnotherLibraryIsAccepted) {
    folder.Write(kFile, Stream("PlayerData",
                               "Some.Other.Module, Version=2.4.0.0, Culture=neutral, PublicKeyToken=null",
                               [](NrbfWriter& w) { w.Int32("Level", 9); }));
    EXPECT_EQ(Load().Level, 9);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PlayerDataTest, UnreadableSaveGivesLevelOneWithAWarning) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> file;
        std::string description;
    };
    std::string_view library = PlayerData::kLibraryName;
    std::vector<Case> cases = {
        {"zero length", {}, "truncated stream"},
        {"garbage", {'P', 'K', 3, 4, 0, 0}, "unknown record type 80"},
        {"another class", Stream("EnemyData", library, [](NrbfWriter& w) { w.Int32("Level", 5); }),
         "the stream holds a EnemyData, not a PlayerData"},
        {"level of another type", Stream("PlayerData", library, [](NrbfWriter& w) { w.Int64("Level", 5); }),
         "member \"Level\" of PlayerData holds a primitive of type 9, not a 32-bit integer"},
        {"no level", Stream("PlayerData", library, [](NrbfWriter& w) { w.Int32("Stage", 5); }),
         "member \"Level\" of PlayerData is missing"},
        {"level 0", Stream("PlayerData", library, [](NrbfWriter& w) { w.Int32("Level", 0); }),
         "Level 0 is not a valid player level"},
        {"negative level", Stream("PlayerData", library, [](NrbfWriter& w) { w.Int32("Level", -5); }),
         "Level -5 is not a valid player level"},
    };
    std::vector<std::uint8_t> valid = Level300File();
    // Tries every proper prefix of the valid file, from 0 to 130 bytes of its 131, so a cut inside
    // any field must be noticed.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        cases.push_back({"cut at " + std::to_string(length),
                         {valid.begin(), valid.begin() + length},
                         "truncated stream"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count of one and lines[0] below belong to this file
        // alone.
        log.Clear();
        folder.Write(kFile, c.file);
        EXPECT_EQ(Load().Level, 1);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_NE(log.lines[0].text.find(c.description), std::string::npos) << log.lines[0].text;
    }
}

TEST_F(PlayerDataTest, FailedSaveThrowsAndLeavesTheOldFileLoadable) {
    Save(4);
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A user such as root can write in spite of the folder's mode, so the save would succeed and
    // the test would prove nothing.
    if (::access(folder.Path().c_str(), W_OK) == 0) {
        // Permissions do not stop this user; take the temporary file's name instead.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
        std::filesystem::create_directory(folder.File(kFile + ".tmp"));
    }
    EXPECT_THROW(Save(5), std::system_error);
    // Loading needs only read and search rights on the folder, which the restricted mode leaves in
    // place.
    EXPECT_EQ(Load().Level, 4);
    EXPECT_TRUE(log.lines.empty());
}
