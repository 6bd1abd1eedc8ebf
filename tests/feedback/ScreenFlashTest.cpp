// A zone that falls flashes the screen, and the flash fades out in its time.
#include "feedback/ScreenFlash.h"

#include <gtest/gtest.h>

#include "army/BattleZone.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"

TEST(ScreenFlash, AZoneTakenFlashesTheScreenWhichFadesOverItsTime) {
    engine::Scene scene;
    engine::SceneNode* holder = scene.CreateNode("FlashHolder");
    // The element sits on a child node, so hiding it by deactivating that child leaves the flash's
    // own node active.
    auto* element = holder->CreateChild("Flash")->AddComponent<engine::ScreenElement>();
    auto* flash = holder->AddComponent<ScreenFlash>();
    flash->_element = element;
    flash->_peakAlpha = 0.4f;
    flash->_seconds = 0.2f;
    scene.Tick(0.02f);
    EXPECT_EQ(element->color.a, 0.0f) << "invisible until a zone falls";
    EXPECT_FALSE(element->Node().ActiveSelf());
    // The event carries a null zone, so the handler must not need one; the alpha jumps to its peak
    // before any tick.
    BattleZone::OnBattleZoneConquered.Raise(nullptr);
    EXPECT_FLOAT_EQ(element->color.a, 0.4f);
    EXPECT_TRUE(element->Node().ActiveSelf());
    // Half of the 0.2 s has passed, so 0.4 * (1 - 0.1 / 0.2) = 0.2 is left.
    scene.Tick(0.1f);
    EXPECT_NEAR(element->color.a, 0.2f, 1e-4f);
    scene.Tick(0.1f);
    // This tick runs past the 0.2 s, so the exact zero below does not depend on how the float sum
    // rounds.
    scene.Tick(0.1f);
    EXPECT_EQ(element->color.a, 0.0f);
    EXPECT_FALSE(element->Node().ActiveSelf());
}
