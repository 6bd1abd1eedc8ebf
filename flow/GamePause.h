#pragma once
// The game held still with its pause window open. While paused the front end runs no frame of
// the game and hands presses to the interface only, and the window is the scene's modal window,
// so a press anywhere else (the field, the top bar's buttons) does nothing, now or on resume. The
// window's switches turn sound, music and vibration on and off (engine::PlayerSettings); a change
// is announced so the player's progress can keep it.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneNode;
class TextLabel;
} // namespace engine

class GamePause : public engine::Component {
    ENGINE_COMPONENT(GamePause)
public:
    // --- designer values ---
    engine::Ref<engine::SceneNode> _window;
    engine::Ref<engine::TextLabel> _soundLabel;
    engine::Ref<engine::TextLabel> _musicLabel;
    engine::Ref<engine::TextLabel> _vibrationLabel;

    engine::Event<> OnSettingsChanged;

    bool Paused() const;
    void Pause();
    void Resume();
    void Toggle();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    // Makes the switches show the settings as they are now (after the progress was loaded).
    void ShowSettings();

    // "音效 开" or "音效 关".
    static std::string SwitchText(const char* name, bool on);

protected:
    void OnStart() override { ShowSettings(); }

private:
    void Changed();
};
