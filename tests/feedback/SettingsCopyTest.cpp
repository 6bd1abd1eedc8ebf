// Every feedback component's designer values survive a template copy whole.
#include <gtest/gtest.h>

#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "feedback/AudioManager.h"
#include "feedback/CameraShaker.h"
#include "feedback/Oscillator.h"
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
}
