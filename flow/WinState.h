#pragma once
// The level was won: the won label names the level just won, the player's level moves on at once
// and is saved, and the won window appears once more than _uiWindowDelay seconds have passed.
// Meanwhile the soil of the level just won is restored for the next, a few rows a frame where the
// camera does not look, so that the next level's start has little left to restore.
#include <string>

#include "engine/core/Ref.h"
#include "flow/AEnumContext.h"
#include "flow/GameManagerEvents.h"

namespace engine {
class Camera;
class SceneNode;
class TextLabel;
} // namespace engine
class LevelManager;
class PlayerDataManager;

class WinState : public AEnumContextState<GameManagerEvents> {
    ENGINE_COMPONENT(WinState)
public:
    // --- designer values ---
    engine::Ref<engine::SceneNode> _gameWonWindow;
    engine::Ref<PlayerDataManager> _dataManager;
    float _uiWindowDelay = 0.0f; // seconds between winning and the window
    engine::Ref<engine::TextLabel> _levelText;
    // With both, the next start's soil restore is done ahead, out of the camera's sight.
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::Camera> _camera;
    int _restoreRowsPerFrame = 6;

    void OnEntry() override;
    void OnExit() override;
    void OnTick() override;

    static std::string WonLabel(int level);
    float TimePassed() const { return _timePassed; }

private:
    float _timePassed = 0.0f;
};
