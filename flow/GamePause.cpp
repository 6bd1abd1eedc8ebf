/*
 * Opens and closes the pause window and flips the player's settings from it. The window's own
 * active flag is the only record of being paused, so the two cannot disagree. Each switch writes
 * straight to the current settings, then goes through Changed(), which refreshes the labels and
 * tells the listeners.
 */
#include "flow/GamePause.h"

#include "engine/platform/PlayerSettings.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

namespace {
constexpr const char* kSound = "音效";
constexpr const char* kMusic = "音乐";
constexpr const char* kVibration = "震动";
} // namespace

std::string GamePause::SwitchText(const char* name, bool on) {
    return std::string(name) + (on ? " 开" : " 关");
}

// Without a window this stays false and Pause() does nothing, so the game is never held with no
// window to resume from.
bool GamePause::Paused() const {
    const engine::SceneNode* window = _window.Get();
    return window != nullptr && window->ActiveSelf();
}

void GamePause::Pause() {
    engine::SceneNode* window = _window.Get();
    // A second call leaves the open window and the scene's modal window alone.
    if (!window || Paused())
        return;
    window->SetActive(true);
    ShowSettings();
    if (engine::Scene* scene = GetScene())
        scene->SetModal(window);
}

void GamePause::Resume() {
    engine::SceneNode* window = _window.Get();
    if (!window || !Paused())
        return;
    window->SetActive(false);
    if (engine::Scene* scene = GetScene())
        scene->SetModal(nullptr);
}

void GamePause::Toggle() {
    if (Paused())
        Resume();
    else
        Pause();
}

void GamePause::ToggleSound() {
    engine::PlayerSettings::Current().sound = !engine::PlayerSettings::Current().sound;
    Changed();
}

void GamePause::ToggleMusic() {
    engine::PlayerSettings::Current().music = !engine::PlayerSettings::Current().music;
    Changed();
}

void GamePause::ToggleVibration() {
    engine::PlayerSettings::Current().vibration = !engine::PlayerSettings::Current().vibration;
    Changed();
}

void GamePause::Changed() {
    // Labels first, so listeners run with the switches already showing the new values.
    ShowSettings();
    OnSettingsChanged.Raise();
}

void GamePause::ShowSettings() {
    const engine::PlayerSettings& settings = engine::PlayerSettings::Current();
    if (engine::TextLabel* label = _soundLabel.Get())
        label->text = SwitchText(kSound, settings.sound);
    if (engine::TextLabel* label = _musicLabel.Get())
        label->text = SwitchText(kMusic, settings.music);
    if (engine::TextLabel* label = _vibrationLabel.Get())
        label->text = SwitchText(kVibration, settings.vibration);
}
