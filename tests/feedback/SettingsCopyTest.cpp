// Every feedback component's designer values survive a template copy whole.
#include <gtest/gtest.h>

#include "army/GuyPool.h"
#include "commons/controls/TouchManager.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"
#include "feedback/ArmyFollow.h"
#include "feedback/AudioManager.h"
#include "feedback/CameraShaker.h"
#include "feedback/Oscillator.h"
#include "level/LevelManager.h"
#include "support/SettingsCopy.h"

TEST(SettingsCopy, EveryFeedbackComponentKeepsItsDesignerValuesInACopy) {
    engine::AudioSource source;

    AudioManager::Settings audio;
    audio._blockDestroyed = std::make_shared<engine::AudioClip>("recruit");
    audio._chromaticScaleDecayTime = 0.6f;
    audio._audio = &source;
    audio._minTimeBetweenSounds = 0.06f;
    ExpectSettingsSurviveCopy<AudioManager>(audio);

    CameraShaker::Settings shaker;
    shaker._inducedStress = 0.4f;
    ExpectSettingsSurviveCopy<CameraShaker>(shaker);

    Oscillator::Settings swing;
    swing._angle = 30;
    swing._axis = {0, 0, 1};
    ExpectSettingsSurviveCopy<Oscillator>(swing);

    Thornvale::Commons::Controls::TouchManager touch;
    LevelManager level;
    ArmyFollow::Settings follow;
    follow._input = &touch;
    follow._army = StandIn<GuyPool>(1);
    follow._touchDownSmoothTime = 2;
    follow._touchUpSmoothTime = 3;
    follow._maxSpeed = 4;
    follow._distance = 5;
    follow._battleZoneYOffset = 6;
    follow._finalBattleZoneYOffset = 7;
    follow._levelManager = &level;
    follow._regroupDistance = 8;
    follow._regroupSeconds = 9;
    engine::Camera lens;
    follow._camera = &lens;
    follow._wholeArmyMargin = 10;
    ExpectSettingsSurviveCopy<ArmyFollow>(follow);
}
