// A level is the same whichever way it is reached: --level N, the save, a retry, a reload or
// another launch with the same seed build the same sections and enemies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/CommandLine.h"
#include "app/desktop/FrameStepper.h"
#include "app/headless/GameSceneSession.h"
#include "army/AreaSpawner.h"
#include "army/BattleZone.h"
#include "commons/utilities/SerializationUtility.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"
#include "engine/core/Random.h"
#include "engine/platform/PersistentData.h"
#include "engine/scene/SceneNode.h"
#include "feedback/LevelPalette.h"
#include "flow/PlayerData.h"
#include "flow/PlayerDataManager.h"
#include "level/LevelManager.h"
#include "level/Section.h"
#include "support/TemporaryDataFolder.h"

using Thornvale::Commons::Utilities::SerializationUtility;

namespace {

// What a level is made of: its sections by name and height, and its zones' enemies.
std::vector<std::string> Layout(GameSceneSession& session) {
    FrameStepper stepper(session, 1.0f / 60.0f);
    // The play state begins the level on its first frame and builds it a piece a frame.
    stepper.Step(nullptr);
    while (!session.Content().levelManager->LevelComplete())
        stepper.Step(nullptr);
    std::vector<std::string> layout;
    for (const Section* section : session.Content().levelManager->Sections())
        layout.push_back(section->Node().Name() + " at " + std::to_string(section->Node().Position().y));
    for (const BattleZone* zone : session.Content().levelManager->BattleZones())
        layout.push_back("zone of " + std::to_string(zone->TotalBadGuys()));
    return layout;
}

SessionOptions Options(const TemporaryDataFolder& folder, std::uint32_t seed, int startLevel = 0) {
    SessionOptions options;
    options.headless = true;
    options.dataFolder = folder.Path();
    options.seed = seed;
    options.startLevel = startLevel;
    engine::PersistentData::SetPath(folder.Path());
    // Whatever the global generator was left at, the level must not depend on it.
    engine::Random::Seed(seed * 7 + static_cast<std::uint32_t>(startLevel));
    return options;
}

} // namespace

TEST(LevelChoice, TheLevelOptionStartsThereAndWritesNoSave) {
    LaunchOptions parsed;
    ASSERT_TRUE(CommandLine::Parse({"--level", "12"}, parsed).run);
    EXPECT_EQ(parsed.session.startLevel, 12);

    TemporaryDataFolder folder;
    GameSceneSession session(Options(folder, 5, 12));
    EXPECT_EQ(session.Content().playerData->CurrentLevel(), 12);
    session.Scene().NotifyPause(true);
    EXPECT_FALSE(std::filesystem::exists(folder.File(PlayerDataManager::PLAYER_DATA)))
        << "a level chosen to try leaves the player's save alone";
}

TEST(LevelChoice, ALevelIsBuiltFromTheSeedAndItsNumberAlone) {
    TemporaryDataFolder chosen, saved, other;
    GameSceneSession first(Options(chosen, 5, 12));
    const std::vector<std::string> level = Layout(first);
    ASSERT_GE(level.size(), 4u);

    first.Restart();
    EXPECT_EQ(Layout(first), level) << "a retry";
    ASSERT_EQ(first.ReloadContent(), "");
    EXPECT_EQ(Layout(first), level) << "a reload (F5)";

    const SessionOptions fromSaveOptions = Options(saved, 5);
    SerializationUtility::SaveToPersistentDataPath(PlayerDataManager::PLAYER_DATA, PlayerData{12});
    GameSceneSession fromSave(fromSaveOptions);
    EXPECT_EQ(Layout(fromSave), level) << "another launch, from the save";

    GameSceneSession otherSeed(Options(other, 6, 12));
    EXPECT_NE(Layout(otherSeed), level) << "another seed";
}

TEST(LevelChoice, ALinkPlaysItsOwnLevelAndWritesNoSave) {
    const HandMadeLevel made = ContentLoader::LoadLevel(
        R"({"army": 20, "pieces": [{"section": {"name": "Cave", "height": 10, "circles": [{"centre": [0, 0],
             "radius": 2}], "spawners": [{"position": [0, 0], "count": 6}]}}, {"zone": {"enemies": 9}}]})",
        ShippedContent::Data());
    TemporaryDataFolder folder;
    SessionOptions options = Options(folder, 3);
    options.levelLink = LevelLink::Encode(made);
    GameSceneSession session(options);
    const std::vector<std::string> layout = Layout(session);
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0], "HandMade-0 at 5.000000") << "the link's section, centred on its slot";
    EXPECT_EQ(layout[1], "zone of 9");
    EXPECT_EQ(session.Content().initialGuys->Count(), 20) << "the link's army";
    session.Scene().NotifyPause(true);
    EXPECT_FALSE(std::filesystem::exists(folder.File(PlayerDataManager::PLAYER_DATA)));

    options.levelLink[3] = options.levelLink[3] == 'A' ? 'B' : 'A';
    EXPECT_THROW(GameSceneSession{options}, LevelLink::Refused);

    // A link that chose a colour band is played in that band's setting, not the first levels'.
    HandMadeLevel banded = made;
    banded.band = 2;
    options.levelLink = LevelLink::Encode(banded);
    GameSceneSession inBand(options);
    Layout(inBand);
    std::vector<LevelPalette*> palettes;
    inBand.Scene().FindComponents(palettes);
    ASSERT_EQ(palettes.size(), 1u);
    EXPECT_EQ(palettes[0]->CurrentBand(), 2u);
}
