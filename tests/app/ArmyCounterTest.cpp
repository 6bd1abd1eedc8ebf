// The army's counter in the real game: it shows the army's size over the army behind its front
// (the soil ahead is where the finger goes), follows a join with a pop and a loss with a dip in
// red, and hides when the army is gone.
#include <gtest/gtest.h>

#include "PlayedGame.h"
#include "army/ArmyCounter.h"
#include "army/GuyPool.h"
#include "engine/render/TextLabel.h"

namespace {

float FrontOf(const GuyPool& army) {
    float front = -1e30f;
    for (const GuyController* guy : army.Pooled())
        front = std::max(front, guy->Node().Position().y);
    return front;
}

} // namespace

TEST(ArmyCounter, ShowsTheArmysSizeBehindItsFrontAndReactsToJoinsAndLosses) {
    PlayedGame game({720, 1280, {}});
    game.Run(2);
    const GameContent& content = game.Content();
    GuyPool& army = *content.army.goodGuys;
    ArmyCounter& counter = *content.armyCounter;
    engine::TextLabel& label = *counter.Node().GetComponentInChildren<engine::TextLabel>(true);
    const int start = static_cast<int>(army.Pooled().Count());
    ASSERT_GT(start, 3);
    EXPECT_EQ(label.text, std::to_string(start));
    EXPECT_LT(counter.Node().Position().y, FrontOf(army)) << "behind the army's front";

    army.Get();
    game.Run(1);
    EXPECT_EQ(label.text, std::to_string(start + 1)) << "a recruit joined";
    EXPECT_GT(label.Node().LocalScale().x, 1.1f) << "and the count pops";
    game.Run(60);
    EXPECT_NEAR(label.Node().LocalScale().x, 1.0f, 1e-3f) << "then settles";

    army.Return(army.Pooled()[0]);
    army.Return(army.Pooled()[0]);
    game.Run(1);
    EXPECT_EQ(label.text, std::to_string(start - 1)) << "two soldiers lost";
    EXPECT_LT(label.Node().LocalScale().x, 0.95f) << "the count dips";
    EXPECT_LT(label.color.g, 0.6f) << "and flashes red";

    army.ReturnAllPooled();
    game.Run(1);
    EXPECT_FALSE(label.Node().ActiveInHierarchy()) << "no army, no counter";
}
