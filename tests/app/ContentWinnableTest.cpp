// The shipped content can be won: the automatic finger, playing headless with the default seed
// through the same frame loop as the game, wins each of the levels 1 to 30 from a save at that
// level. The levels are split into groups, one test case each, so they run side by side.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/FrameStepper.h"
#include "app/headless/GameSceneSession.h"
#include "commons/utilities/SerializationUtility.h"
#include "engine/core/Random.h"
#include "flow/PlayerData.h"
#include "support/TemporaryDataFolder.h"

using Thornvale::Commons::Utilities::SerializationUtility;

namespace {

constexpr int kLevelsPerCase = 3;
constexpr int kLastLevel = 30;
// Far more than the longest level takes (about 5000 frames at level 30).
constexpr std::int64_t kFrameLimit = 30000;
// The game's default seed, the one --seed falls back to.
constexpr std::uint32_t kDefaultSeed = 1;

LevelReport PlayLevel(int level) {
    TemporaryDataFolder folder;
    if (level > 1)
        SerializationUtility::SaveToPersistentDataPath("player.data", PlayerData{level});
    SessionOptions options;
    options.headless = true;
    options.autoFinger = true;
    options.maxLevels = 1;
    options.seed = kDefaultSeed;
    engine::Random::Seed(options.seed);
    GameSceneSession session(options);
    session.Scene().SetScreen({720, 1280});
    FrameStepper stepper(session, options.frameTime);
    while (!session.Finished() && stepper.Frame() < kFrameLimit)
        stepper.Step(nullptr);
    if (session.Reports().empty())
        return {level, false, false, stepper.Frame(), -1, -1, {}};
    return session.Reports().front();
}

class TheContentIsWinnable : public testing::TestWithParam<int> {};

} // namespace

TEST_P(TheContentIsWinnable, TheAutomaticFingerWinsEveryLevelWithTheDefaultSeed) {
    for (int level = GetParam(); level < GetParam() + kLevelsPerCase && level <= kLastLevel; ++level) {
        const LevelReport report = PlayLevel(level);
        EXPECT_EQ(report.level, level);
        EXPECT_TRUE(report.won) << report.Line();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TheContentIsWinnable, testing::Range(1, kLastLevel + 1, kLevelsPerCase),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "To" +
                                    std::to_string(info.param + kLevelsPerCase - 1);
                         });
