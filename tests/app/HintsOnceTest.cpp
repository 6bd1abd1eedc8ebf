// Hints in the real game are shown once: the drag's hand comes back at every start until the
// player has carved, and not after; the next lessons follow one at a time, each once.
#include <gtest/gtest.h>

#include "PlayedGame.h"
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
    game.Run(12);
    EXPECT_EQ(content.hints->Showing(), HintsOnce::kCounter) << "the army's counter comes next";
    EXPECT_TRUE(content.progress->HintSeen(HintsOnce::kCounter));

    content.gameManager->Play();
    game.Run(300); // longer than a lesson stays
    EXPECT_FALSE(content.tutorialHand->ActiveInHierarchy()) << "learnt: not at the next start";
    EXPECT_NE(content.hints->Showing(), HintsOnce::kCounter) << "nor the counter's lesson again";
}
