// The ends of a level in the real game: a win earns stars from the share of the army saved (the
// best kept per level), the won window counts the soldiers up and lights the stars before it
// offers "下一关"; a loss says why.
#include <gtest/gtest.h>

#include "PlayedGame.h"
#include "army/GuyPool.h"
#include "content/InterfaceContent.h"
#include "content/art/InterfacePalette.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "flow/LevelResult.h"
#include "flow/ProgressManager.h"
#include "flow/WonTally.h"
#include "level/LevelOutcome.h"

TEST(LevelResult, StarsFollowTheShareOfTheArmySaved) {
    const struct {
        int saved, army, stars;
    } cases[] = {{30, 30, 3}, {18, 30, 3}, {17, 30, 2}, {9, 30, 2},
                 {8, 30, 1},  {1, 30, 1},  {0, 30, 1},  {5, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelResult::StarsFor(c.saved, c.army), c.stars) << c.saved << " of " << c.army;
    EXPECT_EQ(LevelResult::ReasonText(LevelOutcome::kArmyGone, 14), "士兵全部阵亡，还剩 14 个敌人");
    EXPECT_EQ(LevelResult::ReasonText(LevelOutcome::kCannotGoOn, 0), "军队无法前进");
}

TEST(LevelEndWindows, TheWonWindowCountsUpThenOffersTheNextLevelAndTheBestStarsAreKept) {
    PlayedGame game({720, 1280, {}});
    const GameContent& content = game.Content();
    GuyPool& army = *content.army.goodGuys;
    // Keep a third of the army: two stars (recruits count toward the army the level offered).
    while (army.Pooled().Count() > 9)
        army.Return(army.Pooled()[0]);
    content.army.badGuys->ReturnAllPooled();
    int frames = 0;
    while (!content.wonWindow->ActiveInHierarchy() && frames++ < 300)
        game.Run(1);
    ASSERT_TRUE(content.wonWindow->ActiveInHierarchy());
    EXPECT_FALSE(content.nextButton->Node().ActiveSelf()) << "the button waits for the count-up";
    game.Run(90);
    EXPECT_TRUE(content.nextButton->Node().ActiveSelf());
    const int stars = content.levelResult->LastStars();
    EXPECT_GE(stars, 1);
    EXPECT_LT(stars, 3) << "a third of the army saved";
    EXPECT_EQ(content.progress->StarsOf(1), stars);
    auto* saved = content.wonWindow->FindChild("Saved")->GetComponent<engine::TextLabel>();
    EXPECT_EQ(saved->text, WonTally::SavedText(content.levelResult->LastSaved()));
    int lit = 0;
    std::vector<engine::ScreenElement*> elements;
    content.wonWindow->GetComponentsInChildren(elements, true);
    for (const engine::ScreenElement* e : elements)
        if (e->Node().Name() == "Star" && e->color == InterfacePalette::kStarEarned)
            ++lit;
    EXPECT_EQ(lit, stars);

    // A worse win of the same level keeps the better stars.
    content.progress->RecordStars(1, 1);
    EXPECT_EQ(content.progress->StarsOf(1), stars);
}

TEST(LevelEndWindows, TheLostWindowSaysWhy) {
    PlayedGame game({720, 1280, {}});
    const GameContent& content = game.Content();
    const std::size_t enemies = content.army.badGuys->Pooled().Count();
    content.army.goodGuys->ReturnAllPooled();
    game.Run(2);
    ASSERT_TRUE(content.lostWindow->ActiveInHierarchy());
    EXPECT_EQ(content.lostReason->text,
              LevelResult::ReasonText(LevelOutcome::kArmyGone, static_cast<int>(enemies)));
}
