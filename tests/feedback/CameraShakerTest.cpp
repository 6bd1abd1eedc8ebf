/*
 * Checks that conquered zones and the space key add stress to a shakeable transform. The shaker
 * listens to the program-wide conquest event and reads the key during a Tick; both ways raise the
 * trauma, which is capped at 1 and fades with scene time.
 */
#include "feedback/CameraShaker.h"

#include <gtest/gtest.h>

#include "army/BattleZone.h"
#include "engine/scene/Scene.h"
#include "feedback/ShakeableTransform.h"

namespace {

struct ShakerRig {
    engine::Scene scene;
    ShakeableTransform* shakeable = nullptr;
    CameraShaker* shaker = nullptr;

    explicit ShakerRig(float stress) {
        auto node = std::make_unique<engine::SceneNode>("Shake");
        shakeable = node->AddComponent<ShakeableTransform>();
        shaker = node->AddComponent<CameraShaker>();
        // Set before the scene adopts the node, so the shaker enters play with the stress already
        // in place.
        shaker->_inducedStress = stress;
        scene.Adopt(std::move(node));
    }
};

} // namespace

TEST(CameraShakerTest, EveryConquestAddsStressUpToTheCap) {
    ShakerRig rig(0.5f);
    BattleZone::OnBattleZoneConquered.Raise(nullptr);
    EXPECT_FLOAT_EQ(rig.shakeable->Trauma(), 0.5f);
    // Five more would make 3.0 without the cap.
    for (int i = 0; i < 5; ++i)
        BattleZone::OnBattleZoneConquered.Raise(nullptr);
    EXPECT_FLOAT_EQ(rig.shakeable->Trauma(), 1.0f);
}

TEST(CameraShakerTest, TheSpaceKeyShakesAndTheTraumaDecays) {
    ShakerRig rig(0.5f);
    rig.scene.GetInput().PressKey(engine::Key::Space);
    // A frame of zero length reads the key without letting any trauma fade.
    rig.scene.Tick(0.0f);
    EXPECT_FLOAT_EQ(rig.shakeable->Trauma(), 0.5f);
    for (int i = 0; i < 50; ++i)
        rig.scene.Tick(0.01f);
    EXPECT_NEAR(rig.shakeable->Trauma(), 0.0f, 1e-5f) << "0.5 s later, at the default recovery";
    // Fifty summed steps may leave a rounding remainder; one more frame must end at exactly zero,
    // not below it.
    rig.scene.Tick(0.01f);
    EXPECT_EQ(rig.shakeable->Trauma(), 0.0f);
}

TEST(CameraShakerTest, AShakerThatIsGoneLeavesTheConquestEvent) {
    const std::size_t before = BattleZone::OnBattleZoneConquered.HandlerCount();
    {
        ShakerRig rig(0.5f);
        EXPECT_EQ(BattleZone::OnBattleZoneConquered.HandlerCount(), before + 1);
        rig.scene.Destroy(&rig.shaker->Node());
    }
    EXPECT_EQ(BattleZone::OnBattleZoneConquered.HandlerCount(), before);
    BattleZone::OnBattleZoneConquered.Raise(nullptr);
}
