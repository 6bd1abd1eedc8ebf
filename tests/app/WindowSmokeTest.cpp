// The real window path under a virtual X server: the game starts, takes a scripted stroke, quits
// cleanly when its frames are done and leaves the save file behind. Skipped where Debian's
// xvfb-run is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TemporaryDataFolder.h"

namespace {

namespace fs = std::filesystem;

// The game's executable sits in the build tree beside the tests: <build>/app/carving-army.
fs::path GameExecutable() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return self.parent_path().parent_path() / "app" / "carving-army";
}

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Runs `command`, returning its exit code and what it printed.
int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(WindowSmoke, StartsTakesAStrokeQuitsCleanlyAndLeavesTheSaveFile) {
    const fs::path game = GameExecutable();
    if (!HaveXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed";
    if (!fs::exists(game))
        GTEST_SKIP() << "the game is not built at " << game;

    TemporaryDataFolder folder;
    const fs::path stroke = folder.File("stroke.txt");
    std::ofstream(stroke) << "5 Began 180 300\n6 Moved 200 330\n7 Moved 220 360\n8 Stationary 220 360\n"
                             "9 Moved 240 390\n10 Ended 240 390\n";
    const fs::path data = folder.Path() / "data";
    const std::string command =
        // Leak reports of the X libraries in a sanitizer build are not the game's; a hang fails.
        "ASAN_OPTIONS=detect_leaks=0 timeout 120 xvfb-run -a -s '-screen 0 800x1400x24' '" + game.string() +
        "' --mute --width 360 --height 640 --frames 60 --data '" + data.string() + "' --replay '" +
        stroke.string() + "' --record '" + folder.File("again.txt").string() + "'";
    std::string output;
    const int code = RunCommand(command, output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("No window"), std::string::npos) << "it must have run in a window:\n" << output;
    EXPECT_NE(output.find("frames: 60"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(folder.File("again.txt"))) << "the replayed stroke is recorded again";
    EXPECT_TRUE(fs::exists(data / "player.data")) << "the pause before quitting saves the level\n" << output;
}
