// The level map a launch opens on: it holds the game like the pause window, shows the levels
// reached with their best stars, goes on with "继续", and plays an earlier level again, built with
// the same sections as the first time, while the save keeps the level reached.
#include <gtest/gtest.h>

#include "PlayedGame.h"
#include "army/GuyPool.h"
#include "commons/utilities/SerializationUtility.h"
#include "flow/GameManager.h"
#include "flow/PlayerData.h"
#include "flow/PlayerDataManager.h"
#include "flow/ProgressManager.h"
#include "flow/StartScreen.h"
#include "level/LevelAssembler.h"

namespace {

// Wins the level being played and presses on to the next one.
void WinAndGoOn(PlayedGame& game) {
    const GameContent& content = game.Content();
    content.army.badGuys->ReturnAllPooled();
    for (int frame = 0; frame < 400 && !content.nextButton->IsActiveAndEnabled(); ++frame)
        game.Run(1);
    content.nextButton->Click();
    while (!content.level->Complete())
        game.Run(1);
}

} // namespace

TEST(StartScreen, AReplayedLevelIsBuiltAsTheFirstTimeAndTheSaveKeepsTheLevelReached) {
    PlayedGame game({720, 1280, {}});
    const GameContent& content = game.Content();
    const LevelDescription first = content.level->Description();
    ASSERT_EQ(first.level, 1);
    WinAndGoOn(game);
    WinAndGoOn(game);
    ASSERT_EQ(content.playerData->ReachedLevel(), 3);

    game.session->ShowStartScreen();
    EXPECT_TRUE(game.session->Paused()) << "the map holds the game";
    EXPECT_EQ(content.startScreen->LevelAt(0), 1);
    EXPECT_EQ(content.startScreen->LevelAt(2), 3);
    EXPECT_EQ(content.startScreen->LevelAt(3), 0) << "no button for a level not reached";
    EXPECT_TRUE(content.levelMap.levels[2]->Node().ActiveSelf());
    EXPECT_FALSE(content.levelMap.levels[3]->Node().ActiveSelf());

    content.startScreen->Choose(1);
    EXPECT_FALSE(game.session->Paused());
    game.Run(1);
    while (!content.level->Complete())
        game.Run(1);
    EXPECT_EQ(content.level->Description(), first) << "the same sections, at the same places";
    EXPECT_EQ(content.playerData->ReachedLevel(), 3);
    EXPECT_TRUE(content.playerData->Save());
    EXPECT_EQ(Thornvale::Commons::Utilities::SerializationUtility::LoadFromPersistentDataPath<PlayerData>(
                  PlayerDataManager::PLAYER_DATA)
                  .Level,
              3)
        << "the save keeps the level reached";

    WinAndGoOn(game);
    EXPECT_EQ(content.level->Description().level, 2) << "a replay moves on to the next level played again";
    EXPECT_GE(content.progress->StarsOf(1), 1);
}

TEST(StartScreen, ItsEditorButtonAsksTheFrontEndForTheEditorOnce) {
    PlayedGame game({720, 1280, {}});
    game.session->ShowStartScreen();
    EXPECT_FALSE(game.session->TakeSwapAsked());
    ASSERT_NE(game.Content().levelMap.editor, nullptr);
    EXPECT_TRUE(game.Content().levelMap.editor->Node().ActiveInHierarchy());
    game.Content().levelMap.editor->Click();
    EXPECT_TRUE(game.session->TakeSwapAsked());
    EXPECT_FALSE(game.session->TakeSwapAsked()) << "asked once";
}
