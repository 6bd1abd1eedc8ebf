// The designer's numbers the content files hold reach the components they are for, whole: a
// tuning value the builder forgot to hand on would leave the component at its default.
#include <gtest/gtest.h>

#include <memory>

#include "army/BattleZone.h"
#include "army/BattleZoneBridge.h"
#include "army/BattleZoneUI.h"
#include "army/GuyAnimator.h"
#include "army/GuyPool.h"
#include "army/RotateGuy.h"
#include "army/SpawnJump.h"
#include "content/loading/ShippedContent.h"
#include "feedback/ArmyFollow.h"
#include "feedback/AudioManager.h"
#include "feedback/CameraShaker.h"
#include "feedback/GameSounds.h"
#include "level/AdLevelManager.h"
#include "support/GameWorld.h"
#include "terrain/GrassCuttedEffect.h"
#include "terrain/RuntimeCircleClipper.h"

namespace {

// The component's tuning equals the loaded one; and the loaded one is not the component's default,
// or the comparison would prove nothing.
template <class T> void ExpectTuned(const T* component, const typename T::Tuning& loaded) {
    ASSERT_NE(component, nullptr);
    SCOPED_TRACE(component->TypeName());
    EXPECT_FALSE(loaded == typename T::Tuning{}) << "the shipped tuning is the default: pick another value";
    EXPECT_TRUE(static_cast<const typename T::Tuning&>(*component) == loaded);
}

template <class T> const T* InChildren(const engine::Component* root) {
    return root->Node().GetComponentInChildren<T>(true);
}

} // namespace

TEST(ContentTuning, TheGameScenesComponentsHoldTheLoadedTuningWhole) {
    auto tuned = std::make_shared<GameData>(ShippedContent::Data());
    tuned->terrain.tool.diameter += 0.1f; // the shipped tool is the component's default
    const GameData& data = *tuned;
    GameWorld world(false);
    world.data = tuned;
    world.Build();
    const GameContent& c = *world.content;
    ExpectTuned(c.armyFollow, data.camera.follow);
    ExpectTuned(c.cameraShaker, data.camera.shaker);
    ExpectTuned(c.clipper, data.terrain.tool);
    ExpectTuned(world.scene->FindNode("GrassBurst")->GetComponent<GrassCuttedEffect>(),
                data.terrain.grassEffect);
    ExpectTuned(c.audio, data.sounds.recruitNotes);
    ExpectTuned(c.sounds, data.sounds.play);

    ExpectTuned(c.finalZone, data.zone.battleZone);
    ExpectTuned(InChildren<BattleZoneBridge>(c.finalZone), data.zone.bridge);
    ExpectTuned(InChildren<BattleZoneUI>(c.finalZone), data.zone.display);

    const GuyController* soldier = c.army.goodGuys->ObjectTemplate();
    ExpectTuned(soldier->GetComponent<GuyAnimator>(), data.army.soldier.animation);
    ExpectTuned(InChildren<RotateGuy>(soldier), data.army.soldier.figure);
    const SpawnJump* recruit = nullptr;
    for (const auto& section : c.sectionTemplates)
        if (!recruit)
            recruit = section->GetComponentInChildren<SpawnJump>(true);
    ExpectTuned(recruit, data.army.recruit.jump);
}

TEST(ContentTuning, TheAdvertLevelHoldsItsLoadedShapeWhole) {
    GameWorld world(false);
    world.Build(true);
    ExpectTuned(world.content->adLevelManager, ShippedContent::Data().sections.advert);
}
