#pragma once
// The level was won: the won label names the level just won, the player's level moves on at once
// and is saved, and the won window appears once more than _uiWindowDelay seconds have passed.
#include <string>

#include "engine/core/Ref.h"
#include "flow/AEnumContext.h"
#include "flow/GameManagerEvents.h"

namespace engine {
class SceneNode;
class TextLabel;
} // namespace engine
class PlayerDataManager;

class WinState : public AEnumContextState<GameManagerEvents> {
    ENGINE_COMPONENT(WinState)
public:
    // --- designer values ---
    engine::Ref<engine::SceneNode> _gameWonWindow;
    engine::Ref<PlayerDataManager> _dataManager;
    float _uiWindowDelay = 0.0f; // seconds between winning and the window
    engine::Ref<engine::TextLabel> _levelText;

    void OnEntry() override;
    void OnExit() override;
    void OnTick() override;

    static std::string WonLabel(int level);
    float TimePassed() const { return _timePassed; }

private:
    float _timePassed = 0.0f;
};
