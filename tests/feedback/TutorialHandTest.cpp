#include "feedback/TutorialHand.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

TEST(TutorialHandTest, TheHandStrokesFromStartToEndOverAndOver) {
    engine::Scene scene;
    auto root = std::make_unique<engine::SceneNode>("Hint");
    engine::SceneNode* hand = root->CreateChild("Hand");
    engine::SceneNode* from = root->CreateChild("Start");
    engine::SceneNode* to = root->CreateChild("End");
    from->SetPosition({100, 200, 0});
    to->SetPosition({100, 600, 0});
    auto* hint = root->AddComponent<TutorialHand>();
    hint->_hand = hand;
    hint->_startPos = from;
    hint->_endPos = to;
    hint->_speedSeconds = 1.0f;
    scene.Adopt(std::move(root));

    // Ease-out quad: at a quarter of the stroke the hand has covered 7/16 of the way.
    const struct {
        float time;
        float y;
    } samples[] = {{0.25f, 200 + 400 * 0.4375f}, {0.5f, 200 + 400 * 0.75f}, {1.25f, 200 + 400 * 0.4375f}};
    float time = 0;
    auto runUntil = [&](float t) {
        for (; time + 0.0125f < t; time += 0.025f)
            scene.Tick(0.025f);
    };
    for (const auto& s : samples) {
        runUntil(s.time);
        EXPECT_NEAR(hand->Position().y, s.y, 0.1f) << "at " << s.time << " s";
        EXPECT_FLOAT_EQ(hand->Position().x, 100);
    }
    to->SetPosition({300, 600, 0});
    runUntil(1.5f); // half way again
    EXPECT_NEAR(hand->Position().x, 100 + 200 * 0.75f, 0.1f) << "the marks are read every frame";

    hint->Close();
    EXPECT_FALSE(hint->Node().ActiveSelf());
}

// The first touch that reaches the game closes a hint that asks for it (the interface keeps its
// own presses); a hint without the flag stays, as the designer data says.
TEST(TutorialHandTest, TheFirstTouchOfTheGameClosesTheHintThatAsksForIt) {
    for (const bool closes : {true, false}) {
        engine::Scene scene;
        engine::SceneNode* root = scene.CreateNode("Hint");
        auto* hint = root->AddComponent<TutorialHand>();
        hint->_closeOnFirstTouch = closes;
        scene.Tick(0.02f);
        scene.GetInput().SetTouch({0, engine::TouchPhase::Moved, {50, 50}});
        scene.Tick(0.02f);
        EXPECT_TRUE(root->ActiveSelf()) << "a finger already down when the hint appeared is no new touch";
        scene.GetInput().SetTouch({0, engine::TouchPhase::Began, {50, 50}});
        scene.Tick(0.02f);
        EXPECT_EQ(root->ActiveSelf(), !closes) << (closes ? "closes" : "stays");
    }
}
