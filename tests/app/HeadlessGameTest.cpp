// The whole game played headless by the automatic finger through the real runner, from a fresh
// data folder: what a player's first session on a new device would go through.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/CommandLine.h"
#include "app/desktop/HeadlessRun.h"
#include "app/headless/GameSceneSession.h"
#include "commons/utilities/SerializationUtility.h"
#include "engine/core/Random.h"
#include "engine/input/TouchTimeline.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/TextLabel.h"
#include "flow/PlayerData.h"
#include "flow/PlayerDataManager.h"
#include "support/TemporaryDataFolder.h"

using Thornvale::Commons::Utilities::SerializationUtility;

namespace {

// What one run leaves behind: the runner's exit code, 0 for success, and all the text it wrote.
struct RunResult {
    int exitCode;
    std::string output;
};

// Runs the game through HeadlessRun inside the test process. The report and the error text are
// joined into one string, report first, so that a failed assertion can print everything the run
// said.
RunResult Play(const TemporaryDataFolder& folder, int levels, std::uint32_t seed = 1,
               GameMode mode = GameMode::Game) {
    LaunchOptions options;
    options.headless = true;
    options.session.dataFolder = folder.Path();
    options.session.seed = seed;
    options.session.maxLevels = levels;
    options.session.mode = mode;
    // A run that has not finished its levels by this many frames ends with a failing exit code, so
    // a stuck game cannot hang the suite.
    options.frames = 40000;
    std::ostringstream out, errors;
    const int code = HeadlessRun(options).Run(out, errors);
    return {code, out.str() + errors.str()};
}

// Splits text at its line breaks. A trailing break adds no empty line, so "a\nb\n" gives two
// entries and an empty text gives none; blank lines in the middle are kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The report lines of the levels, without the timing line that differs from run to run.
std::vector<std::string> LevelLines(const std::string& output) {
    std::vector<std::string> lines;
    // rfind with position 0 can match at the start of the line only, which makes it a prefix test:
    // "level 3: won" is kept, "next level 3" is not.
    for (const std::string& line : Lines(output))
        if (line.rfind("level ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own data folder and
// no saved progress.
class HeadlessGameTest : public ::testing::Test {
protected:
    // The analytics target is set through a static call and outlives a test, so one left by an
    // earlier test has to be replaced before the next begins.
    void SetUp() override { engine::Analytics::Set(nullptr); }
    TemporaryDataFolder folder;
};

} // namespace

TEST_F(HeadlessGameTest, TheAutomaticFingerWinsTheFirstFiveLevelsAndTheNextStartResumes) {
    const RunResult run = Play(folder, 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> levels = LevelLines(run.output);
    // Stops here on a wrong count, because the loop below indexes five entries.
    ASSERT_EQ(levels.size(), 5u) << run.output;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(levels[static_cast<std::size_t>(i)].rfind("level " + std::to_string(i + 1) + ": won", 0),
                  0u)
            << levels[static_cast<std::size_t>(i)];

    // The pause at the end of the run saved the level after the last one won.
    EXPECT_EQ(SerializationUtility::LoadFromPersistentDataPath<PlayerData>("player.data").Level, 6);
    // The whole log is compared, in order: ten lines, a start and a finish for each of five
    // levels. An extra event, such as a start of level 6, would fail the test too.
    std::vector<std::string> expected;
    for (int level = 1; level <= 5; ++level) {
        expected.push_back("{\"event\":\"level_start\",\"level\":\"" + std::to_string(level) + "\"}");
        expected.push_back("{\"event\":\"level_finish\",\"level\":\"" + std::to_string(level) +
                           "\",\"completed\":true,\"score\":0}");
    }
    std::ifstream analytics(folder.File("analytics.jsonl"));
    std::stringstream content;
    content << analytics.rdbuf();
    EXPECT_EQ(Lines(content.str()), expected);

    // A new start plays level 6 at once.
    SessionOptions options;
    options.headless = true;
    // This session is built without the runner and its options name no folder, so the path is set
    // by hand before the constructor runs; that way it finds the progress of the first run.
    engine::PersistentData::SetPath(folder.Path());
    GameSceneSession again(options);
    again.PrepareFrame(0);
    again.Scene().Tick(1.0f / 60.0f);
    EXPECT_EQ(again.Content().playerData->CurrentLevel(), 6);
    EXPECT_EQ(again.Content().levelText->text, "关卡 6");
}

TEST_F(HeadlessGameTest, TheSameSeedPlaysTheSameGame) {
    // The second run needs a folder of its own: in the first one it would find the saved progress
    // and go on from level 3.
    TemporaryDataFolder other;
    const RunResult first = Play(folder, 2, 7);
    const RunResult second = Play(other, 2, 7);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(LevelLines(first.output), LevelLines(second.output));
    EXPECT_EQ(folder.Read("player.data"), other.Read("player.data"));
}

TEST_F(HeadlessGameTest, ATimelineOfTheAutomaticFingersTouchesReplaysTheSameWin) {
    // Play level 1 by hand the way the runner does, writing down every touch the finger made.
    engine::PersistentData::SetPath(folder.Path());
    // Seeded before the session is built, and with the same 3 that the replay gets through --seed;
    // a different seed could give a level the recorded touches do not fit.
    engine::Random::Seed(3);
    SessionOptions options;
    options.headless = true;
    options.autoFinger = true;
    options.maxLevels = 1;
    engine::TouchTimeline timeline;
    std::string played;
    {
        // The block destroys this session before the replay builds its own, as both work with the
        // same process-wide data path and random generator.
        GameSceneSession session(options);
        for (std::int64_t frame = 0; frame < 20000 && !session.Finished(); ++frame) {
            // Order matters: the last frame's touches are cleared, PrepareFrame puts in the
            // finger's new ones, and they are written down before Tick plays the frame. Without
            // the clearing, old touches could be recorded again under a later frame.
            session.Scene().GetInput().ClearTouches();
            session.PrepareFrame(frame);
            for (int i = 0; i < session.Scene().GetInput().TouchCount(); ++i)
                timeline.Append(frame, session.Scene().GetInput().GetTouch(i));
            session.Scene().Tick(1.0f / 60.0f);
        }
        ASSERT_EQ(session.Reports().size(), 1u);
        played = session.Reports()[0].Line();
    }
    ASSERT_TRUE(timeline.Save(folder.File("finger.txt").string()));

    TemporaryDataFolder replayFolder;
    LaunchOptions replay;
    // Goes through the real command line, with a new data folder so that the replay also starts at
    // level 1.
    ASSERT_TRUE(
        CommandLine::Parse({"--headless", "--seed", "3", "--levels", "1", "--data",
                            replayFolder.Path().string(), "--timeline", folder.File("finger.txt").string()},
                           replay)
            .run);
    EXPECT_FALSE(replay.Session().autoFinger) << "a replayed timeline plays instead of the automatic finger";
    std::ostringstream out, errors;
    EXPECT_EQ(HeadlessRun(replay).Run(out, errors), 0) << out.str() << errors.str();
    // The replay must report a single level, in exactly the words of the recorded game.
    EXPECT_EQ(LevelLines(out.str()), std::vector<std::string>{played});
}

TEST_F(HeadlessGameTest, ARunThatCannotPlayTheLevelsItWasAskedForFails) {
    LaunchOptions options;
    options.headless = true;
    // Without this the finger would dig and might win; 300 frames then pass with the level still
    // open, which the runner must report and turn into a nonzero exit code.
    options.noAutoFinger = true; // nobody digs: the army waits in its cave
    options.session.dataFolder = folder.Path();
    options.session.maxLevels = 1;
    options.frames = 300;
    std::ostringstream out, errors;
    EXPECT_NE(HeadlessRun(options).Run(out, errors), 0);
    EXPECT_NE(out.str().find("level 1 unfinished after"), std::string::npos) << out.str();
}

TEST_F(HeadlessGameTest, TheAdvertModeIsPlayedToItsEnd) {
    const RunResult run = Play(folder, 1, 1, GameMode::Advert);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Only the number of report lines is checked here, not how the level ended.
    EXPECT_EQ(LevelLines(run.output).size(), 1u) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder.File("player.data"))) << "the advert mode keeps no progress";
}
