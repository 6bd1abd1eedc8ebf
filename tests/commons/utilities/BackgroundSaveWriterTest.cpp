// The desktop's save writer: what the queue keeps while its thread is busy, the order in which
// files land, the answers the game's thread reads, and what a read sees meanwhile. Run under
// ThreadSanitizer too (a build with -fsanitize=thread): the game's thread and the writer's meet
// only under the writer's lock.
#include "commons/utilities/BackgroundSaveWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "commons/utilities/SaveSlot.h"
#include "commons/utilities/ScopedSaveWriter.h"
#include "commons/utilities/SerializationUtility.h"
#include "support/ScriptedWrites.h"
#include "support/TemporaryDataFolder.h"

using namespace Thornvale::Commons::Utilities;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kLevel = "/saves/player.data";
const std::filesystem::path kStars = "/saves/progress.data";

std::error_code CodeOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::system_error& error) {
        return error.code();
    } catch (...) {
        return {};
    }
}

// A file's value as the tests write it: the number in its bytes.
int Number(std::span<const std::uint8_t> bytes) {
    return bytes.empty() ? 0 : static_cast<int>(bytes[0]) * 256 + bytes[1];
}
Bytes BytesOf(int number) {
    return {static_cast<std::uint8_t>(number / 256), static_cast<std::uint8_t>(number % 256)};
}
int Loaded(const std::string& fileName) {
    return SerializationUtility::LoadParsedFromPersistentDataPath<int>(fileName, Number);
}

} // namespace

// Posts that meet a busy thread: each file waits once, with its newest bytes, at the place its
// first waiting post took; every post of a file is answered by the write that carried it or a
// later one; a read meanwhile sees the newest bytes.
TEST(BackgroundSaveWriter, WhileTheThreadIsBusyTheNewestPostOfAFileTakesTheWaitingOnesPlace) {
    ScriptedWrites writes;
    writes.HoldNext();
    BackgroundSaveWriter writer(writes.Function());
    const auto first = writer.Post(kLevel, {1});
    writes.WaitUntilHeld();
    const auto second = writer.Post(kLevel, {2});
    const auto stars = writer.Post(kStars, {10});
    const auto third = writer.Post(kLevel, {3});

    EXPECT_EQ(writer.Unwritten(kLevel), Bytes{3}) << "the waiting post, not the one being written";
    EXPECT_EQ(writer.Unwritten(kStars), Bytes{10});
    EXPECT_FALSE(writer.Answer(kLevel, first)) << "still being written";
    EXPECT_FALSE(writer.Answer(kLevel, second));

    writes.Release();
    writer.Drain();
    const std::vector<ScriptedWrites::Landed> expected{{kLevel, {1}}, {kLevel, {3}}, {kStars, {10}}};
    EXPECT_EQ(writes.Writes(), expected);
    for (const auto ticket : {first, second, third}) {
        ASSERT_TRUE(writer.Answer(kLevel, ticket));
        EXPECT_TRUE(writer.Answer(kLevel, ticket)->Written());
    }
    EXPECT_TRUE(writer.Answer(kStars, stars)->Written());
    EXPECT_FALSE(writer.Unwritten(kLevel)) << "the file on disk is the latest";
    EXPECT_FALSE(writer.Answer(kStars, stars + 100)) << "a post not made has no answer";
}

// A failed write is answered with what the write threw, for the file it concerns only; the post
// that waits for its answer (Write) gets it too, and the file's bytes are no longer shown as
// posted: the file keeps what it had.
TEST(BackgroundSaveWriter, AFailedWriteIsAnsweredWithItsFailureForItsFileOnly) {
    ScriptedWrites writes;
    writes.Fail(kStars);
    BackgroundSaveWriter writer(writes.Function());
    const auto stars = writer.Post(kStars, {10});
    const auto level = writer.Post(kLevel, {2});
    writer.Drain();
    ASSERT_TRUE(writer.Answer(kStars, stars));
    EXPECT_EQ(CodeOf(writer.Answer(kStars, stars)->failure), std::errc::no_space_on_device);
    EXPECT_TRUE(writer.Answer(kLevel, level)->Written());
    EXPECT_FALSE(writer.Unwritten(kStars));

    const SaveWriter::Outcome waited = writer.Write(kStars, {11});
    EXPECT_EQ(CodeOf(waited.failure), std::errc::no_space_on_device);
}

// With the real safe write, a read right after each post sees that post whether the thread has
// written it yet or not; every file's writes land in the order posted, never an older one after
// a newer; and the writer drains as it goes, so the files end with the last posts.
TEST(BackgroundSaveWriter, ReadsSeeEveryPostAndFilesLandInTheOrderPosted) {
    TemporaryDataFolder folder;
    ScriptedWrites writes;
    std::map<std::string, int> last;
    {
        ScopedSaveWriter saves(std::make_shared<BackgroundSaveWriter>(
            writes.Function(&SerializationUtility::WriteFileAtomically)));
        SaveSlot level("player.data"), stars("progress.data");
        for (int i = 1; i <= 300; ++i) {
            SaveSlot& slot = i % 3 == 0 ? stars : level;
            slot.Post(BytesOf(i));
            last[slot.FileName()] = i;
            ASSERT_EQ(Loaded(slot.FileName()), i);
            ASSERT_EQ(slot.Poll(), std::nullopt) << "no write fails here";
        }
    }
    EXPECT_EQ(Loaded("player.data"), last["player.data"]);
    EXPECT_EQ(Loaded("progress.data"), last["progress.data"]);
    std::map<std::filesystem::path, int> landed;
    for (const ScriptedWrites::Landed& write : writes.Writes()) {
        EXPECT_GT(Number(write.bytes), landed[write.path]) << write.path;
        landed[write.path] = Number(write.bytes);
    }
}

// Destroying the writer writes what still waits before its thread ends.
TEST(BackgroundSaveWriter, DestroyingTheWriterWritesWhatWaits) {
    TemporaryDataFolder folder;
    ScriptedWrites writes;
    {
        auto writer = std::make_unique<BackgroundSaveWriter>(
            writes.Function(&SerializationUtility::WriteFileAtomically));
        writes.HoldNext();
        writer->Post(folder.File("a"), BytesOf(1));
        writes.WaitUntilHeld();
        writer->Post(folder.File("a"), BytesOf(2));
        writer->Post(folder.File("b"), BytesOf(3));
        writes.Release();
    }
    EXPECT_EQ(Number(folder.Read("a")), 2);
    EXPECT_EQ(Number(folder.Read("b")), 3);
}

// The process dies while the writer's thread is inside a write (the file-size signal after
// `room` bytes): the file keeps its last good save, whole, and the next start reads it.
TEST(BackgroundSaveWriter, AProcessKilledWhileItsThreadWritesLeavesTheLastGoodSave) {
    TemporaryDataFolder folder;
    SerializationUtility::SaveBytesToPersistentDataPath("player.data", BytesOf(7));
    const std::vector<std::uint8_t> good = folder.Read("player.data");
    for (const rlim_t room : {rlim_t{0}, rlim_t{1}}) {
        SCOPED_TRACE("killed after " + std::to_string(room) + " bytes");
        const pid_t child = ::fork();
        if (child == 0) {
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit tight{room, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &tight);
            ScopedSaveWriter saves(std::make_shared<BackgroundSaveWriter>());
            SaveSlot("player.data").Post(BytesOf(8));
            saves.Writer().Drain();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
        EXPECT_EQ(folder.Read("player.data"), good);
        EXPECT_EQ(Loaded("player.data"), 7);
    }
}
