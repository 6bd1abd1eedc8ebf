// The game's executable as a player launches it: where there is no display it says how to run
// headless and stops without playing, and every launch tells which seed builds its levels.
#include <gtest/gtest.h>

#include <fstream>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>

#include "support/TemporaryDataFolder.h"

namespace {

namespace fs = std::filesystem;

struct Launch {
    // Stays -1 when the pipe could not be opened or the shell did not exit normally, so a test
    // expecting 0 or 1 fails in both cases.
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

class LaunchTest : public ::testing::Test {
protected:
    // GTEST_SKIP here also keeps the test body from running, so no test launches a missing
    // executable.
    void SetUp() override {
        // <build>/tests/app_tests -> <build>/app/carving-army
        std::error_code error;
        // Dropping two path parts from <build>/tests/app_tests leaves <build>, so the working
        // directory does not matter. With the error code passed, a failed read gives an empty path
        // instead of throwing.
        game = fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "app" / "carving-army";
        if (error || !fs::exists(game))
            GTEST_SKIP() << "the game is not built at " << game;
    }

    // Runs the game with no display at all and a home of its own, so the per-user save would
    // land in home/.local/share/carving-army.
    Launch Run(const std::string& arguments) const {
        // The paths stand in single quotes for the shell, but `arguments` goes in as it is, so
        // callers quote any path they pass. A game that hangs is stopped after 60 seconds and
        // `timeout` then exits with 124, which no test here takes for success.
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME HOME='" +
            home.Path().string() + "' ASAN_OPTIONS=detect_leaks=0 timeout 60 '" + game.string() + "' " +
            arguments + " 2>&1";
        Launch launch;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return launch;
        // A line longer than 511 characters arrives in pieces, which the appending joins again.
        // Reading to the end before pclose keeps the game from stalling on a full pipe.
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            launch.output += buffer;
        const int status = ::pclose(pipe);
        launch.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return launch;
    }
    // This is the per-user default under HOME, which holds only because Run unsets XDG_DATA_HOME.
    fs::path UserSave() const { return home.Path() / ".local" / "share" / "carving-army" / "player.data"; }

    // Each test gets a fresh fixture and so its own home, but several Runs within one test share
    // it.
    TemporaryDataFolder home;
    fs::path game;
};

// The seed a launch reports, or -1 when it reports none.
long long SeedOf(const Launch& launch) {
    std::smatch match;
    // The first group lets the line start anywhere in the output, so the number is group 2: "Seed
    // 42 " after a newline gives 42. The space after the digits is required.
    static const std::regex line("(^|\n)Seed ([0-9]+) ");
    return std::regex_search(launch.output, match, line) ? std::stoll(match[2]) : -1;
}

} // namespace

TEST_F(LaunchTest, WithoutADisplayItSaysHowToRunHeadlessAndPlaysNothing) {
    const Launch launch = Run("--mute --frames 120");
    EXPECT_NE(launch.exitCode, 0) << launch.output;
    EXPECT_NE(launch.output.find("No display"), std::string::npos) << launch.output;
    EXPECT_NE(launch.output.find(" --headless"), std::string::npos) << launch.output;
    EXPECT_EQ(launch.output.find("frames:"), std::string::npos) << "nothing was played:\n" << launch.output;
    EXPECT_FALSE(fs::exists(UserSave())) << "the first real launch must still find no save";
}

TEST_F(LaunchTest, AHeadlessRunWithoutDataLeavesThePlayersSaveAlone) {
    const Launch launch = Run("--headless --frames 60");
    EXPECT_EQ(launch.exitCode, 0) << launch.output;
    EXPECT_NE(launch.output.find("frames: 60"), std::string::npos) << launch.output;
    EXPECT_FALSE(fs::exists(UserSave())) << launch.output;
    // The match points into launch.output, so that string must stay alive and unchanged while
    // `folder` is used.
    std::smatch folder;
    ASSERT_TRUE(std::regex_search(launch.output, folder, std::regex("go to (\\S+), removed at the end")))
        << launch.output;
    EXPECT_FALSE(fs::exists(folder[1].str())) << "the run's own folder is removed";

    const Launch kept = Run("--headless --frames 60 --data '" + home.File("named").string() + "'");
    EXPECT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_TRUE(fs::exists(home.File("named") / "player.data")) << "--data keeps the run's progress";
}

TEST_F(LaunchTest, EveryLaunchDrawsAFreshSeedAndSaysWhichUnlessOneIsGiven) {
    const Launch first = Run("--headless --frames 1");
    const Launch second = Run("--headless --frames 1");
    ASSERT_GE(SeedOf(first), 0) << first.output;
    ASSERT_GE(SeedOf(second), 0) << second.output;
    EXPECT_NE(SeedOf(first), SeedOf(second)) << "two launches, one level";
    // Serves twice: as the text the first launch must print, and as the argument that repeats its
    // seed.
    const std::string again = "--seed " + std::to_string(SeedOf(first));
    EXPECT_NE(first.output.find(again), std::string::npos) << "the line says how to build it again";

    const Launch given = Run("--headless --frames 1 " + again);
    EXPECT_EQ(SeedOf(given), SeedOf(first)) << given.output;
}

// A run whose save and analytics cannot be kept fails at once instead of playing and exiting 0.
TEST_F(LaunchTest, AHeadlessRunWhoseDataIsNoUsableFolderFailsBeforePlaying) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(home.File("a-file")) << "not a folder";
    const Launch file = Run("--headless --frames 60 --data '" + home.File("a-file").string() + "'");
    EXPECT_EQ(file.exitCode, 1) << file.output;
    EXPECT_NE(file.output.find("Cannot use --data"), std::string::npos) << file.output;
    EXPECT_NE(file.output.find("not a folder"), std::string::npos) << file.output;
    EXPECT_EQ(file.output.find("frames:"), std::string::npos) << "nothing was played:\n" << file.output;

    // No folder can be created beneath a regular file, whatever rights the user has, so this fails
    // even when run as root.
    const Launch under =
        Run("--headless --frames 60 --data '" + (home.File("a-file") / "inside").string() + "'");
    EXPECT_EQ(under.exitCode, 1) << under.output;
    EXPECT_NE(under.output.find("cannot be made"), std::string::npos) << under.output;
}
