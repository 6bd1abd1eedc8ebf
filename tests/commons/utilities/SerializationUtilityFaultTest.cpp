// The save path when the system works against it: a write that stops at any byte, a process that
// dies mid-save, a disk that is really full, a folder the user may not write. Whatever happens,
// the save reports the failure and the last good file still loads.
#include "commons/utilities/SerializationUtility.h"

#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/FileSizeLimit.h"
#include "support/FullFileSystem.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

using namespace Thornvale::Commons::Utilities;

namespace {

struct Progress {
    static constexpr std::string_view kClassName = "Progress";
    static constexpr std::string_view kLibraryName =
        "Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    int Level = 1;
    void WriteMembers(NrbfWriter& writer) const { writer.Int32("Level", Level); }
    static Progress FromRecord(const NrbfClassRecord& record) { return {record.Int32("Level")}; }
};

const std::string kFile = "progress.data";
constexpr int kGood = 7;
constexpr int kNext = 8;

// Runs `child` in a forked copy of this process and returns its wait status. The child leaves
// with _exit so that nothing of the test framework runs twice.
template <class Child> int RunInChild(Child child) {
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(child());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

class SerializationUtilityFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kGood});
        good = folder.Read(kFile);
    }

    std::filesystem::path TemporaryPath() const { return folder.File(kFile + ".tmp"); }
    int Load() const { return SerializationUtility::LoadFromPersistentDataPath<Progress>(kFile).Level; }
    // The save failed cleanly: the old file is byte for byte what it was and still loads.
    void ExpectLastGoodSaveIntact() {
        EXPECT_EQ(folder.Read(kFile), good);
        EXPECT_EQ(Load(), kGood);
    }

    TemporaryDataFolder folder;
    LogCapture log;
    std::vector<std::uint8_t> good;
};

} // namespace

TEST_F(SerializationUtilityFaultTest, WriteFailingAtEveryByteKeepsTheLastGoodSave) {
    std::size_t size = SerializationUtility::Serialize(Progress{kNext}).size();
    for (std::size_t room = 0; room < size; ++room) {
        SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(size) + " bytes");
        std::string message;
        {
            FileSizeLimit limit(room);
            try {
                SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kNext});
            } catch (const std::system_error& error) {
                message = error.what();
            }
        }
        EXPECT_NE(message.find("Could not write"), std::string::npos) << message;
        EXPECT_FALSE(std::filesystem::exists(TemporaryPath()));
        ExpectLastGoodSaveIntact();
    }
    EXPECT_TRUE(log.lines.empty());
}

// The process is killed (by the file-size signal) after `room` bytes of the new save reached the
// disk: the half-written temporary file stays behind, the save file itself is untouched, and the
// next save goes through over the leftover.
TEST_F(SerializationUtilityFaultTest, ProcessKilledMidSaveAtEveryByteLeavesTheLastGoodSaveLoadable) {
    std::size_t size = SerializationUtility::Serialize(Progress{kNext}).size();
    for (std::size_t room = 0; room < size; ++room) {
        SCOPED_TRACE("killed after " + std::to_string(room) + " of " + std::to_string(size) + " bytes");
        int status = RunInChild([room] {
            rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit tight{room, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &tight);
            SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kNext});
            return 0;
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
        EXPECT_EQ(std::filesystem::file_size(TemporaryPath()), room);
        ExpectLastGoodSaveIntact();

        SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kNext});
        EXPECT_EQ(Load(), kNext);
        EXPECT_FALSE(std::filesystem::exists(TemporaryPath()));
        SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kGood});
    }
    EXPECT_TRUE(log.lines.empty());
}

// A disk with no byte left: the save throws "no space left on device", removes its temporary
// file and leaves the last good save loadable; once there is room again, the next save goes
// through. Child exit codes: 0 all as expected, 1 no ENOSPC, 2 temporary file left, 3 last good
// save lost, 4 no save once there was room.
TEST_F(SerializationUtilityFaultTest, FullDiskThrowsNoSpaceAndKeepsTheLastGoodSave) {
    const int code = FullFileSystem::Run(folder.Path(), [this](FullFileSystem& disk) {
        SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kGood});
        disk.Fill();
        std::error_code failure;
        try {
            SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kNext});
        } catch (const std::system_error& error) {
            failure = error.code();
        }
        if (failure != std::errc::no_space_on_device)
            return 1;
        if (std::filesystem::exists(TemporaryPath()))
            return 2;
        if (Load() != kGood)
            return 3;
        disk.Free();
        SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kNext});
        return Load() == kNext ? 0 : 4;
    });
    if (code == FullFileSystem::kUnavailable)
        GTEST_SKIP() << "this system does not let a test mount a small file system of its own";
    EXPECT_EQ(code, 0);
    ExpectLastGoodSaveIntact();
    EXPECT_TRUE(log.lines.empty());
}

// Whatever holds the temporary file's name when a save begins (a leftover of a save that died,
// a link planted there) is replaced, never written through: no file outside the save is touched
// or created, and the save goes through.
TEST_F(SerializationUtilityFaultTest, ALinkAtTheTemporaryNameIsReplacedNotFollowed) {
    const std::filesystem::path victim = folder.File("victim");
    struct Case {
        const char* name;
        std::filesystem::path target;
        bool targetExists;
    };
    const Case cases[] = {
        {"link to another file", victim, true},
        {"dangling link", folder.File("would-be-created"), false},
        {"link to a device that refuses writes", "/dev/full", true},
    };
    const std::vector<std::uint8_t> precious = {'k', 'e', 'e', 'p'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("victim", precious);
        std::filesystem::create_symlink(c.target, TemporaryPath());
        SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kNext});
        EXPECT_EQ(Load(), kNext);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(TemporaryPath())));
        EXPECT_EQ(folder.Read("victim"), precious);
        EXPECT_EQ(std::filesystem::exists(c.target), c.targetExists);
        SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kGood});
    }
    EXPECT_TRUE(log.lines.empty());
}

// A named pipe at the save's path would block a plain open until somebody writes into it: the
// start would hang. The load runs in a child that is given a few seconds.
TEST_F(SerializationUtilityFaultTest, ANamedPipeAtTheSavePathIsRefusedWithoutWaiting) {
    std::filesystem::remove(folder.File(kFile));
    ASSERT_EQ(::mkfifo(folder.File(kFile).c_str(), 0600), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        LogCapture childLog;
        const int level = Load();
        const bool warned = childLog.Count(engine::LogLevel::Warning) == 1 &&
                            childLog.lines[0].text.find("is not a regular file") != std::string::npos;
        ::_exit(level == Progress{}.Level && warned ? 0 : 2);
    }
    int status = 0;
    for (int waited = 0; waited < 500 && ::waitpid(pid, &status, WNOHANG) == 0; ++waited)
        ::usleep(10000);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "loading waited on the pipe";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Folder permissions do not stop root, so the check runs as the unprivileged user "nobody" in a
// child process: the folder is root's and not writable by others, the save file readable by root
// only. Child exit codes: 0 all as expected, 1 save did not throw, 2 load did not fall back to the
// default with one warning.
TEST_F(SerializationUtilityFaultTest, UserWithoutRightsGetsAnErrorOnSaveAndAWarningOnLoad) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user (SerializationUtilityTest covers the "
                        "read-only folder for ordinary users)";
    std::filesystem::permissions(folder.File(kFile),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    int status = RunInChild([] {
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return 3;
        try {
            SerializationUtility::SaveToPersistentDataPath(kFile, Progress{kNext});
            return 1;
        } catch (const std::system_error&) {
        }
        LogCapture childLog;
        int level = SerializationUtility::LoadFromPersistentDataPath<Progress>(kFile).Level;
        bool warned = childLog.Count(engine::LogLevel::Warning) == 1 &&
                      childLog.lines[0].text.find("Could not open") != std::string::npos;
        return level == Progress{}.Level && warned ? 0 : 2;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(TemporaryPath()));
    ExpectLastGoodSaveIntact();
}
