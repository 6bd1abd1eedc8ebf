// The command line: what it accepts and fills in, what it refuses, and the help.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/CommandLine.h"
#include "app/headless/GameSceneSession.h"
#include "support/TemporaryDataFolder.h"

namespace {

// The list holds only what follows the program's name. Results come back two ways: the outcome
// says whether to run, with what exit code and message, while the parsed values land in `options`,
// which the caller reads afterwards.
ParseOutcome ParseArgs(const std::vector<std::string>& arguments, LaunchOptions& options) {
    return CommandLine::Parse(arguments, options);
}

} // namespace

TEST(CommandLine, DefaultsArePortraitWindowedGameMode) {
    LaunchOptions options;
    const ParseOutcome outcome = ParseArgs({}, options);
    EXPECT_TRUE(outcome.run);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_FALSE(options.headless);
    // The limit is 0 when neither --headless nor --frames is given; --frames 0 itself is refused,
    // so a player can't ask for this value by number.
    EXPECT_EQ(options.FrameLimit(), 0);
    const SessionOptions session = options.Session();
    EXPECT_EQ(session.mode, GameMode::Game);
    EXPECT_FALSE(session.autoFinger);
    EXPECT_FALSE(session.headless);
}

// Goes from text to typed fields in one parse: some values are read from LaunchOptions itself, the
// rest through Session(), which hands them on to the game. Options that exclude one another or
// need a file on disk have their own tests below.
TEST(CommandLine, AcceptsEveryOptionAndFillsItIn) {
    LaunchOptions options;
    const ParseOutcome outcome =
        ParseArgs({"--width",  "360",     "--height",     "640",  "--data",       "/tmp/somewhere",
                   "--mode",   "advert",  "--seed",       "42",   "--mute",       "--headless",
                   "--frames", "300",     "--frame-time", "0.02", "--screenshot", "shot.png",
                   "--record", "rec.txt", "--levels",     "3"},
                  options);
    // Stops here on a refusal and prints the parser's message, since the values below would mean
    // nothing after a failed parse.
    ASSERT_TRUE(outcome.run) << outcome.message;
    EXPECT_EQ(options.width, 360);
    EXPECT_EQ(options.height, 640);
    EXPECT_TRUE(options.mute);
    // --frames wins over --levels: with 3 levels asked for, the limit is still 300 and not three
    // times the per-level allowance.
    EXPECT_EQ(options.FrameLimit(), 300);
    EXPECT_EQ(options.screenshot, "shot.png");
    EXPECT_EQ(options.record, "rec.txt");
    const SessionOptions session = options.Session();
    EXPECT_EQ(session.dataFolder, "/tmp/somewhere");
    EXPECT_EQ(session.mode, GameMode::Advert);
    EXPECT_EQ(session.seed, 42u);
    EXPECT_FLOAT_EQ(session.frameTime, 0.02f);
    EXPECT_EQ(session.maxLevels, 3);
    EXPECT_TRUE(session.headless);
    EXPECT_TRUE(session.autoFinger) << "headless without a replay: the automatic finger plays";
}

TEST(CommandLine, TheAutomaticFingerGivesWayToAReplayOrARefusalAndOnlyAPlayerSeesTheMap) {
    TemporaryDataFolder folder;
    const std::string replay = folder.File("stroke.txt").string();
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    // It has to exist before the cases below are parsed, because --replay with a missing path is
    // refused.
    std::ofstream(replay) << "0 Began 10 10\n";
    struct Case {
        std::vector<std::string> arguments;
        bool autoFinger;
        bool startScreen; // only a player's own launch opens on the level map
    };
    // --headless alone turns the finger on, and either a replay or --no-auto-finger turns it off
    // again; in a window it needs --auto-finger. The map opens only for the empty command line.
    const Case cases[] = {
        {{"--headless"}, true, false},
        {{"--headless", "--replay", replay}, false, false},
        {{"--headless", "--no-auto-finger"}, false, false},
        {{"--auto-finger"}, true, false},
        {{"--replay", replay}, false, false},
        {{"--no-start-screen"}, false, false},
        {{}, false, true},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so nothing set by one command line carries over into the
        // next.
        LaunchOptions options;
        ASSERT_TRUE(ParseArgs(c.arguments, options).run);
        EXPECT_EQ(options.Session().autoFinger, c.autoFinger) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(options.Session().startScreen, c.startScreen) << ::testing::PrintToString(c.arguments);
    }
    LaunchOptions headless;
    ASSERT_TRUE(ParseArgs({"--headless"}, headless).run);
    EXPECT_EQ(headless.FrameLimit(), LaunchOptions::kDefaultHeadlessFrames);
}

// A refusal must do three things at once: not run, give a nonzero exit code and explain itself.
// Help doesn't run either, but exits with 0.
TEST(CommandLine, RefusesWhatItCannotRun) {
    // One kind of mistake per row: sizes of zero or below, text for a number, an unknown mode,
    // numbers out of range, a missing replay file, two options that contradict each other, an
    // unknown option and a stray word.
    const std::vector<std::vector<std::string>> refused = {
        {"--width", "0"},
        {"--height", "-5"},
        {"--width", "wide"},
        {"--mode", "arcade"},
        {"--frames", "0"},
        {"--frame-time", "1"},
        {"--replay", "/no/such/timeline.txt"},
        {"--levels", "-1"},
        {"--auto-finger", "--no-auto-finger"},
        {"--unknown"},
        {"stray"},
    };
    for (const auto& arguments : refused) {
        LaunchOptions options;
        const ParseOutcome outcome = ParseArgs(arguments, options);
        EXPECT_FALSE(outcome.run) << ::testing::PrintToString(arguments);
        EXPECT_NE(outcome.exitCode, 0) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(outcome.message.empty());
    }
}

TEST(CommandLine, HelpListsTheOptionsAndTheControlsAndDoesNotRun) {
    LaunchOptions options;
    const ParseOutcome outcome = ParseArgs({"--help"}, options);
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 0);
    for (const char* word : {"--width", "--data", "--mode", "--seed", "--mute", "--headless", "--frames",
                             "--screenshot", "--record", "--replay", "F1", "fast-forward"})
        EXPECT_NE(outcome.message.find(word), std::string::npos) << word;
}

TEST(CommandLine, AHeadlessRunStopsWithinAStatedFrameLimitThatGrowsWithTheLevelsAskedFor) {
    struct Case {
        std::vector<std::string> arguments;
        std::int64_t limit;
    };
    // Levels alone don't bound a windowed run, so --levels 40 leaves 0. With --headless the same
    // 40 multiplies the per-level allowance, and an explicit --frames 500 replaces either figure,
    // in a window too.
    const Case cases[] = {
        {{}, 0},
        {{"--levels", "40"}, 0},
        {{"--headless"}, LaunchOptions::kDefaultHeadlessFrames},
        {{"--headless", "--levels", "40"}, 40 * LaunchOptions::kHeadlessFramesPerLevel},
        {{"--headless", "--levels", "40", "--frames", "500"}, 500},
        {{"--frames", "500"}, 500},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        ASSERT_TRUE(ParseArgs(c.arguments, options).run);
        EXPECT_EQ(options.FrameLimit(), c.limit) << ::testing::PrintToString(c.arguments);
    }
    LaunchOptions options;
    const std::string help = ParseArgs({"--help"}, options).message;
    // The expected texts are built from the constants, so changing a limit without the help
    // following it fails here.
    for (const std::string& limit : {std::to_string(LaunchOptions::kDefaultHeadlessFrames),
                                     std::to_string(LaunchOptions::kHeadlessFramesPerLevel) + " per level",
                                     std::to_string(GameSceneSession::kStallFrames) + " frames"})
        EXPECT_NE(help.find(limit), std::string::npos) << limit << "\n" << help;
}

TEST(CommandLine, TheSeedIsFreshUnlessGivenAndTheLineSaysWhichPlays) {
    struct Case {
        std::vector<std::string> arguments;
        std::uint32_t seed;
        std::string line;
    };
    const Case cases[] = {
        {{}, 1234u, "Seed 1234 (--seed 1234 builds the same levels again)"},
        {{"--seed", "42"}, 42u, "Seed 42 (from --seed)"},
        {{"--seed", "1"}, 1u, "Seed 1 (from --seed)"},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        ASSERT_TRUE(ParseArgs(c.arguments, options).run);
        // ChooseSeed comes before Session(): it settles the seed, taking the offered 1234 only
        // when --seed is absent, and the session is then checked for that same number.
        EXPECT_EQ(options.ChooseSeed(1234u), c.line);
        EXPECT_EQ(options.Session().seed, c.seed);
    }
    std::set<std::uint32_t> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.insert(LaunchOptions::FreshSeed());
    // Two equal draws may happen by chance, so the test asks only that the eight aren't all the
    // same.
    EXPECT_GT(drawn.size(), 1u) << "fresh seeds differ";
}

TEST(CommandLine, SafeAreaTakesTopAndBottomAndOptionallyTheSides) {
    // Two numbers set top and bottom and leave the sides at 0; four set the sides as well. One
    // number, five numbers or a negative one are refused.
    const struct {
        std::vector<std::string> arguments;
        bool run;
        engine::ScreenInsets insets;
    } cases[] = {{{}, true, {}},
                 {{"--safe-area", "120,60"}, true, {120, 60, 0, 0}},
                 {{"--safe-area", "0,30,88,88"}, true, {0, 30, 88, 88}},
                 {{"--safe-area", "120"}, false, {}},
                 {{"--safe-area", "1,2,3,4,5"}, false, {}},
                 {{"--safe-area", "-5,10"}, false, {}}};
    for (const auto& c : cases) {
        LaunchOptions options;
        const ParseOutcome outcome = ParseArgs(c.arguments, options);
        // The empty case is tested first because back() on an empty vector is undefined.
        EXPECT_EQ(outcome.run, c.run) << (c.arguments.empty() ? "" : c.arguments.back());
        // For refused rows the insets in the table are only filler, so they are compared just when
        // the parse succeeds.
        if (c.run) {
            EXPECT_TRUE(options.safeArea == c.insets) << c.arguments.size();
        }
    }
}
