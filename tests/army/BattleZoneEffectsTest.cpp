// What a zone's conquest sets off: the bridge swings down and its barriers open, the effects play,
// the display pops its count and shows the cleared sign.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "army/BattleZoneBridge.h"
#include "army/BattleZoneTriggerEffect.h"
#include "army/BattleZoneUI.h"
#include "army/ZoneWorld.h"
#include "commons/interpolation/EasingUtility.h"
#include "commons/interpolation/Interpolate.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel.h"

using engine::Quat;
using engine::Vec3;
using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::EasingUtility;
using Thornvale::Commons::Interpolation::Interpolate;

namespace {

// Drives a real zone through its conquest and reads what its bridge, barrier, effects and display
// make of it. The references are looked up by node name once, out of `w`, which therefore has to
// stay the first member. A test calls Prepare, which places the enemies, and only then Kill; the
// zone takes note of deaths at a target update, so the tests tick up to one before they look. A
// later Init works on the same nodes, so the references serve a second round too.
struct ZoneEffectsTest : ::testing::Test {
    ZoneWorld w;
    engine::SceneNode& bridgeNode = *w.zone->Node().FindChild("Bridge");
    BattleZoneBridge& bridge = *bridgeNode.GetComponent<BattleZoneBridge>();
    engine::BoxCollider2D& barrier =
        *w.zone->Node().FindChild("Barrier")->GetComponent<engine::BoxCollider2D>();
    engine::SceneNode& display = *w.zone->Node().FindChild("Display");
    BattleZoneUI& ui = *display.GetComponent<BattleZoneUI>();
    engine::SceneNode& countDisplay = *display.FindChild("Count");
    engine::TextLabel& label = *countDisplay.FindChild("Remaining")->GetComponent<engine::TextLabel>();
    engine::SceneNode& cleared = *display.FindChild("Cleared");

    // Enemies that stand still, and a player guy in the zone that does too.
    void Prepare(int enemies) {
        w.Init(enemies);
        for (int i = 0; i < enemies; ++i)
            ArmyWorld::Still(w.Enemy(i));
        ArmyWorld::Still(w.world.Good({0, 17}));
    }
    // Takes `from` up to but not including `to`: Kill(0, 3) and then Kill(3, 12) cover twelve
    // enemies once each.
    void Kill(int from, int to) {
        for (int i = from; i < to; ++i)
            w.Enemy(i)->_maxTimeInCombat = 0.0f;
    }
    Quat StartingRot() const { return Quat::AngleAxis(bridge._startingDegrees, {1, 0, 0}); }
    Quat TargetRot() const { return Quat::AngleAxis(bridge._targetDegrees, {1, 0, 0}); }
    // A quaternion and its negative are the same rotation with a dot product of -1, hence the
    // absolute value.
    static void ExpectSameRotation(Quat a, Quat b) { EXPECT_NEAR(std::abs(Quat::Dot(a, b)), 1.0f, 1e-6f); }
};

TEST_F(ZoneEffectsTest, TheBridgeSwingsDownWithABounceAndItsBarriersOpenBeforeTheSwingEnds) {
    Prepare(2);
    ExpectSameRotation(bridgeNode.LocalRotation(), StartingRot());
    EXPECT_TRUE(barrier.Enabled());
    Kill(0, 2);
    w.UntilTargetUpdate();
    ASSERT_TRUE(w.zone->Conquered());
    ASSERT_TRUE(bridge.Lowering());

    // Whether the bridge ticked after the zone in the conquest frame decides where its clock is.
    const float dt = 0.05f;
    // A dot product below one means the bridge has already turned, so its clock holds the conquest
    // frame's step, and `t` has to start there.
    const bool movedAlready = std::abs(Quat::Dot(bridgeNode.LocalRotation(), StartingRot())) < 1.0f - 1e-7f;
    float t = movedAlready ? w.zone->_targetUpdateFrequenceSeconds : 0.0f;
    // Forty frames of 0.05 s are 2 s, long enough to pass the end of the swing, where the clamp
    // below holds the final pose.
    for (int frame = 0; frame < 40; ++frame) {
        w.world.scene.Tick(dt);
        t += dt;
        SCOPED_TRACE("at " + std::to_string(t) + " s of the lowering");
        const float k =
            EasingUtility::Evaluate01(Ease::EaseOutBounce, std::min(t / bridge._lowerSeconds, 1.0f));
        ExpectSameRotation(bridgeNode.LocalRotation(),
                           Interpolate::LerpQuaternion(StartingRot(), TargetRot(), k));
        // The way opens 0.4 s before the bridge comes to rest, and on the frame that reaches that
        // moment, not the one after.
        EXPECT_EQ(barrier.Enabled(), t < bridge._lowerSeconds - 0.4f);
    }
    ExpectSameRotation(bridgeNode.LocalRotation(), TargetRot());
    EXPECT_FALSE(barrier.InSimulation());

    // Init raises it again at once and closes the way.
    w.world.assets.badGuys->ReturnAllPooled();
    w.Init(1);
    ExpectSameRotation(bridgeNode.LocalRotation(), StartingRot());
    EXPECT_TRUE(barrier.Enabled());
    EXPECT_FALSE(bridge.Lowering());
}

TEST_F(ZoneEffectsTest, AShortLoweringOpensTheBarriersOnItsFirstFrame) {
    // With 0.4 s of swing the opening moment is 0.4 - 0.4 = 0, so the first tick is already past
    // it.
    bridge._lowerSeconds = 0.4f;
    Prepare(1);
    Kill(0, 1);
    w.UntilTargetUpdate();
    w.world.scene.Tick(0.02f);
    EXPECT_FALSE(barrier.Enabled());
}

TEST_F(ZoneEffectsTest, ConquestPlaysTheZonesEffects) {
    Prepare(1);
    auto* trigger = w.zone->Node().FindChild("ConquestEffect")->GetComponent<BattleZoneTriggerEffect>();
    // With an empty list both loops below would pass without checking a single effect.
    ASSERT_FALSE(trigger->_onZoneConquered.empty());
    for (auto& fx : trigger->_onZoneConquered)
        EXPECT_FALSE(fx->IsPlaying());
    Kill(0, 1);
    w.UntilTargetUpdate();
    for (auto& fx : trigger->_onZoneConquered)
        EXPECT_TRUE(fx->IsPlaying());
}

TEST_F(ZoneEffectsTest, TheDisplayPopsOnEveryChangeOfTheCountAndShowsTheClearedSignAtNone) {
    const Vec3 normal = display.LocalScale();
    // The pop sets x and y to the largest scale itself, not to a multiple of the normal one, and
    // leaves z alone.
    const Vec3 popped{ui._animationMaxScale, ui._animationMaxScale, normal.z};
    // The display was just created with its zone: its first count shows without a pop.
    Prepare(12);
    w.world.scene.Tick(0.05f);
    EXPECT_EQ(label.text, "12");
    EXPECT_EQ(display.LocalScale(), normal) << "a fresh count shows without a pop";
    EXPECT_TRUE(countDisplay.ActiveSelf());
    EXPECT_FALSE(cleared.ActiveSelf());

    Kill(0, 3);
    int frames = 0;
    // Goes frame by frame to stop on the one that changes the count, since the pop is at its
    // largest only there. The bound ends the wait if the count never changes.
    while (label.text == "12" && frames < 20) {
        w.world.scene.Tick(0.05f);
        ++frames;
    }
    EXPECT_EQ(label.text, "9");
    EXPECT_EQ(display.LocalScale(), popped) << "the pop starts at its largest";
    w.world.scene.Tick(0.05f);
    EXPECT_LT(display.LocalScale().x, popped.x);
    // `frames` runs on from the wait above, which used at most 20, so the pop gets at least 20
    // more ticks, a second, to shrink back.
    while (frames < 40) {
        w.world.scene.Tick(0.05f);
        ++frames;
    }
    EXPECT_EQ(display.LocalScale(), normal);

    Kill(3, 12);
    w.UntilTargetUpdate();
    w.world.scene.Tick(0.05f);
    EXPECT_FALSE(countDisplay.ActiveSelf());
    EXPECT_TRUE(cleared.ActiveSelf());
    EXPECT_EQ(label.text, "9") << "the hidden label keeps its last count";

    w.world.assets.badGuys->ReturnAllPooled();
    w.Init(5);
    // No tick comes between Init and these checks: the display has to follow the new count at
    // once.
    EXPECT_TRUE(countDisplay.ActiveSelf());
    EXPECT_FALSE(cleared.ActiveSelf());
    EXPECT_EQ(label.text, "5");
}

} // namespace
