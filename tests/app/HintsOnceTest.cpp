// Hints in the real game are shown once: the drag's hand comes back at every start until the
// player has carved, and not after; the next lessons follow one at a time, each once.
#include <gtest/gtest.h>

#include "PlayedGame.h"
#include "army/BattleZone.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"
#include "flow/GameManager.h"
#include "flow/HintsOnce.h"
#include "flow/ProgressManager.h"

using engine::TouchPhase;
using engine::Vec2;

TEST(HintsOnce, TheHandShowsUntilThePlayerCarvedThenEachLessonOnce) {
    PlayedGame game({720, 1280, {}});
    const GameContent& content = game.Content();
    game.Run(2);
    ASSERT_TRUE(content.tutorialHand->ActiveInHierarchy());
    content.gameManager->Play(); // a restart before carving shows it again
    game.Run(2);
    EXPECT_TRUE(content.tutorialHand->ActiveInHierarchy());
    EXPECT_EQ(content.hints->Showing(), "") << "no other lesson while the drag is still to learn";

    const Vec2 field{360, 1280 * 0.35f};
    for (int i = 0; i <= 10; ++i) {
        const engine::Touch touch{0,
                                  i == 0   ? TouchPhase::Began
                                  : i < 10 ? TouchPhase::Moved
                                           : TouchPhase::Ended,
                                  field + Vec2{0, 20.0f * static_cast<float>(i)}};
        game.stepper->Step(&touch);
    }
    EXPECT_FALSE(content.tutorialHand->ActiveInHierarchy());
    EXPECT_TRUE(content.progress->HintSeen(HintsOnce::kDig));
    game.Run(static_cast<int>(HintsOnce::kTitleSeconds * 60) + 12); // the level's title stands first
    // The army's counter comes next, unless recruits are in view: their lesson goes first.
    if (content.hints->Showing() == HintsOnce::kRecruits)
        game.Run(static_cast<int>(content.hints->_toastSeconds * 60) + 2);
    EXPECT_EQ(content.hints->Showing(), HintsOnce::kCounter) << "the army's counter comes next";
    EXPECT_TRUE(content.progress->HintSeen(HintsOnce::kCounter));

    content.gameManager->Play();
    game.Run(300); // longer than a lesson stays
    EXPECT_FALSE(content.tutorialHand->ActiveInHierarchy()) << "learnt: not at the next start";
    EXPECT_NE(content.hints->Showing(), HintsOnce::kCounter) << "nor the counter's lesson again";
}

// A level's start shows its title: a hint the last level left waiting (its bridge, offered as the
// level ended) is dropped rather than shown in the title's place, and stays unseen for the next
// bridge.
TEST(HintsOnce, ALevelStartShowsItsTitleNotTheLastLevelsHint) {
    PlayedGame game({720, 1280, {}});
    const GameContent& content = game.Content();
    ProgressManager& progress = *content.progress;
    for (const char* hint : {HintsOnce::kDig, HintsOnce::kCounter, HintsOnce::kRecruits, HintsOnce::kZone})
        progress.MarkHintSeen(hint);
    game.Run(2);
    BattleZone::OnBattleZoneConquered.Raise(nullptr); // as the level's last zone falls
    content.gameManager->Play();                      // and the next level starts
    const engine::SceneNode& title = content.levelText->Node();
    for (int frame = 0; frame < 300; ++frame) {
        game.Run(1);
        ASSERT_EQ(content.hints->Showing(), "") << "frame " << frame;
        ASSERT_TRUE(title.ActiveInHierarchy()) << "frame " << frame;
    }
    EXPECT_EQ(content.levelText->text, "关卡 1");
    EXPECT_FALSE(progress.HintSeen(HintsOnce::kBridge)) << "kept for the next bridge";
}

// A hint of a thing in view cuts the counter's lesson short and comes at once, while the thing is
// still there to see (the recruits' lesson used to come after they had joined); the counter's
// lesson is finished after it.
TEST(HintsOnce, AThingInViewComesBeforeTheCountersLesson) {
    PlayedGame game({720, 1280, {}});
    const GameContent& content = game.Content();
    for (const char* hint : {HintsOnce::kDig, HintsOnce::kRecruits, HintsOnce::kZone})
        content.progress->MarkHintSeen(hint);
    game.Run(static_cast<int>(HintsOnce::kTitleSeconds * 60) + 12);
    ASSERT_EQ(content.hints->Showing(), HintsOnce::kCounter);
    EXPECT_FALSE(content.levelText->Node().ActiveInHierarchy()) << "a hint shows in the title's place";

    BattleZone::OnBattleZoneConquered.Raise(nullptr);
    game.Run(1);
    EXPECT_EQ(content.hints->Showing(), HintsOnce::kBridge);
    game.Run(static_cast<int>(content.hints->_toastSeconds * 60) + 2);
    EXPECT_EQ(content.hints->Showing(), HintsOnce::kCounter);
}
