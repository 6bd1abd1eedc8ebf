/*
 * Saves and loads a one-number record through real files in a temporary data folder and checks
 * what is left on disk, what is logged and what is thrown. Loading does not throw for a missing or
 * bad file: it gives the default record, and a bad file is also moved aside with one warning.
 * Saving goes through a temporary file beside the target, so a failed save throws
 * std::system_error and the previous file still loads. The fixture supplies the folder and the
 * captured log, while the write listener and the data path are set through engine::PersistentData.
 */
#include "commons/utilities/SerializationUtility.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

using namespace Thornvale::Commons::Utilities;

namespace {

struct Score {
    static constexpr std::string_view kClassName = "Score";
    static constexpr std::string_view kLibraryName =
        "Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // The tests save only positive numbers, so reading -1 back proves that the load fell back to
    // the default record.
    int Points = -1;
    void WriteMembers(NrbfWriter& writer) const { writer.Int32("Points", Points); }
    static Score FromRecord(const NrbfClassRecord& record) { return {record.Int32("Points")}; }
};
// Stops the build here, at the record itself, if its members no longer fit what the save functions
// require.
static_assert(NrbfSerializable<Score>);

const std::string kFile = "score.data";

// Each test gets a fresh fixture, hence its own folder and an empty log; no test depends on files
// left by another.
class SerializationUtilityTest : public ::testing::Test {
protected:
    std::filesystem::path SavePath() const { return folder.File(kFile); }
    std::filesystem::path TemporaryPath() const { return folder.File(kFile + ".tmp"); }

    TemporaryDataFolder folder;
    LogCapture log;
};

} // namespace

// No file is the normal state before the first save, so unlike a bad file it must not cause a
// warning.
TEST_F(SerializationUtilityTest, MissingFileGivesTheDefaultSilently) {
    EXPECT_EQ(SerializationUtility::LoadFromPersistentDataPath<Score>(kFile).Points, -1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SerializationUtilityTest, SaveReplacesTheFileAndLoadReadsItBack) {
    // The first round creates the file and the later ones replace it. 1 << 30 needs the highest of
    // the four bytes, and the small 5 after it would show any byte left over from the larger
    // number.
    for (int points : {12, 1 << 30, 5}) {
        SerializationUtility::SaveToPersistentDataPath(kFile, Score{points});
        EXPECT_EQ(folder.Read(kFile), SerializationUtility::Serialize(Score{points}));
        EXPECT_FALSE(std::filesystem::exists(TemporaryPath()));
        EXPECT_EQ(SerializationUtility::LoadFromPersistentDataPath<Score>(kFile).Points, points);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SerializationUtilityTest, UnreadableFileGivesTheDefaultWithAWarning) {
    // `plant` puts something bad at the save path, and `description` is the part of the warning
    // that names the reason.
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::string description;
    };
    // Both streams are finished with the library name "X", not the one in Score. The second is
    // still expected to get as far as its member's type, so a differing library name does not
    // cause the refusal.
    NrbfWriter otherClass;
    otherClass.Int32("Points", 3);
    NrbfWriter wrongType;
    wrongType.Boolean("Points", true);
    std::vector<Case> cases = {
        {"zero length", [&] { folder.Write(kFile, {}); }, "truncated stream: record type at byte 0"},
        {"garbage",
         [&] {
             // The first byte is read as the record type, and '{' is 123 in ASCII, which gives the
             // number in the expected text.
             folder.Write(kFile, {'{', '}', '\n'});
         },
         "unknown record type 123 at byte 0"},
        {"another class", [&] { folder.Write(kFile, otherClass.Finish("Other", "X")); },
         "the stream holds a Other, not a Score"},
        {"member of another type", [&] { folder.Write(kFile, wrongType.Finish("Score", "X")); },
         "member \"Points\" of Score holds a primitive of type 1, not a 32-bit integer"},
        {"folder", [&] { std::filesystem::create_directory(SavePath()); }, "is not a regular file"},
        {"huge file",
         [&] { folder.Write(kFile, std::vector<std::uint8_t>(SerializationUtility::kMaxFileBytes + 1)); },
         "is larger than 1048576 bytes"},
    };
    const std::filesystem::path kept = folder.File(kFile + ".unreadable");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all rather than remove, since the folder case leaves a directory at the kept
        // name, which has to be gone before the next case.
        std::filesystem::remove_all(SavePath());
        std::filesystem::remove_all(kept);
        log.Clear();
        c.plant();
        // Looked at before the load, which moves whatever is here to the kept name.
        const bool plantedAFile = std::filesystem::is_regular_file(SavePath());
        const std::vector<std::uint8_t> planted =
            plantedAFile ? folder.Read(kFile) : std::vector<std::uint8_t>{};
        EXPECT_EQ(SerializationUtility::LoadFromPersistentDataPath<Score>(kFile).Points, -1);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
        std::string prefix = "Could not load \"" + SavePath().string() + "\": ";
        // rfind with start position 0 can match only at the beginning, so this checks that the
        // warning starts with the prefix.
        EXPECT_EQ(log.lines[0].text.rfind(prefix, 0), 0u) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find(c.description), std::string::npos) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find("; the file is kept as \"" + kept.string() + "\""),
                  std::string::npos)
            << log.lines[0].text;
        EXPECT_FALSE(std::filesystem::exists(SavePath())) << "the next save cannot write over it";
        // In the folder case the kept name holds a directory or nothing, not a regular file, so
        // there are no bytes to compare either.
        EXPECT_EQ(std::filesystem::is_regular_file(kept), plantedAFile);
        if (plantedAFile) {
            EXPECT_EQ(folder.Read(kFile + ".unreadable"), planted);
        }
    }
}

// A bad file that cannot be moved aside (the folder may not be written) is still refused with one
// warning, which says that the next save will replace it.
TEST_F(SerializationUtilityTest, AnUnreadableFileThatCannotBeKeptIsSaidSo) {
    folder.Write(kFile, {'{', '}'});
    // A file cannot be renamed onto a folder, and the entry inside keeps a plain remove from
    // clearing the folder out of the way.
    std::filesystem::create_directory(folder.File(kFile + ".unreadable"));
    folder.Write(kFile + ".unreadable/occupied", {1});
    EXPECT_EQ(SerializationUtility::LoadFromPersistentDataPath<Score>(kFile).Points, -1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("; it could not be kept as"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("the next save replaces it"), std::string::npos) << log.lines[0].text;
    // The refused file stays at the save path with its bytes unchanged until a save replaces it.
    EXPECT_EQ(folder.Read(kFile), (std::vector<std::uint8_t>{'{', '}'}));
}

// Each case makes the next save fail somewhere on its way and undoes that afterwards.
TEST_F(SerializationUtilityTest, FailedSaveThrowsAndKeepsThePreviousFile) {
    struct Case {
        const char* name;
        std::function<void()> sabotage;
        std::function<void()> repair;
        std::string description;
        bool temporaryWasThere; // the temporary name was taken before the save, not by it
    };
    // Declared outside the lambdas because sabotage stores the old settings here and repair reads
    // them back.
    rlimit sizeLimit{};
    void (*oldHandler)(int) = SIG_DFL;
    std::vector<Case> cases = {
        {"temporary name taken by a folder", [&] { std::filesystem::create_directory(TemporaryPath()); },
         [&] { std::filesystem::remove(TemporaryPath()); }, "cannot create", true},
        // A file size limit fails writes the way a full disk does, after a short first write.
        {"disk full",
         [&] {
             getrlimit(RLIMIT_FSIZE, &sizeLimit);
             // By default this signal kills the process at the limit. Ignored, it lets the write
             // return an error that the save can throw.
             oldHandler = std::signal(SIGXFSZ, SIG_IGN);
             rlimit tight = sizeLimit;
             // Only the soft limit is lowered, so repair can raise it again without special
             // rights. The record is longer than 16 bytes: the first write stops there and the
             // next one fails.
             tight.rlim_cur = 16;
             setrlimit(RLIMIT_FSIZE, &tight);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &sizeLimit);
             std::signal(SIGXFSZ, oldHandler);
         },
         "Could not write", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerializationUtility::SaveToPersistentDataPath(kFile, Score{7});
        std::vector<std::uint8_t> before = folder.Read(kFile);
        c.sabotage();
        // Stays empty if the save does not throw, and then the search for the description below
        // fails the test.
        std::string message;
        try {
            SerializationUtility::SaveToPersistentDataPath(kFile, Score{8});
        } catch (const std::system_error& error) {
            message = error.what();
        }
        // Runs before the checks, since the size limit holds for the whole process and would also
        // hit files the test framework writes.
        c.repair();
        EXPECT_NE(message.find(c.description), std::string::npos) << message;
        EXPECT_EQ(folder.Read(kFile), before);
        // Where a folder held the temporary name, repair has just removed it, so its absence would
        // say nothing about the save.
        if (!c.temporaryWasThere) {
            EXPECT_FALSE(std::filesystem::exists(TemporaryPath()));
        }
        EXPECT_EQ(SerializationUtility::LoadFromPersistentDataPath<Score>(kFile).Points, 7);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SerializationUtilityTest, SaveIntoAReadOnlyFolderThrowsAndKeepsThePreviousFile) {
    SerializationUtility::SaveToPersistentDataPath(kFile, Score{7});
    // Without the write right no temporary file can be created in the folder; the execute right
    // stays so that the load below can still open the save.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root, for one, is not stopped by these permissions, and the save would then go through.
    if (::access(folder.Path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into read-only folders";
    EXPECT_THROW(SerializationUtility::SaveToPersistentDataPath(kFile, Score{8}), std::system_error);
    EXPECT_EQ(SerializationUtility::LoadFromPersistentDataPath<Score>(kFile).Points, 7);
}

// A browser page copies the folder into its storage when it hears of a save; a save that failed
// has nothing to copy.
TEST_F(SerializationUtilityTest, OnlyACompletedSaveIsAnnouncedToTheWriteListener) {
    std::vector<std::string> heard;
    engine::PersistentData::SetWriteListener([&heard](const std::string& name) { heard.push_back(name); });
    SerializationUtility::SaveToPersistentDataPath(kFile, Score{7});
    EXPECT_EQ(heard, std::vector<std::string>{kFile});
    folder.Write("plain", {1});
    // The data folder would have to lie beneath a regular file, so it cannot be created and the
    // save fails before anything is written.
    engine::PersistentData::SetPath(folder.File("plain") / "data");
    EXPECT_THROW(SerializationUtility::SaveToPersistentDataPath(kFile, Score{8}), std::system_error);
    // The listener refers to the local `heard`, so it has to be cleared before this test returns.
    engine::PersistentData::SetWriteListener({});
    EXPECT_EQ(heard, std::vector<std::string>{kFile});
}

TEST_F(SerializationUtilityTest, SaveWhereNoFolderCanExistThrows) {
    folder.Write("plain", {1});
    engine::PersistentData::SetPath(folder.File("plain") / "data");
    EXPECT_THROW(SerializationUtility::SaveToPersistentDataPath(kFile, Score{8}), std::system_error);
}
