/*
 * Entering labels the win, moves the player on and posts the save; the ticks restore soil and
 * bring up the won window after a delay, and leaving hides it.
 */
#include "flow/WinState.h"

#include "engine/core/GameTime.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"
#include "flow/PlayerDataManager.h"
#include "level/LevelManager.h"

std::string WinState::WonLabel(int level) {
    return "关卡 " + std::to_string(level) + " 通过!";
}

void WinState::OnEntry() {
    // Read before ToNextLevel, which changes CurrentLevel(): after winning level 4 the label has
    // to say 4, not 5.
    if (engine::TextLabel* label = _levelText.Get())
        label->text = WonLabel(_dataManager->CurrentLevel());
    _dataManager->ToNextLevel();
    // Written at once: a game killed before its next pause must not lose the win.
    _dataManager->Save();
    // Starts the delay afresh, or the time left from an earlier win would open the window too
    // soon.
    _timePassed = 0.0f;
}

void WinState::OnTick() {
    _timePassed += Time().deltaTime;
    LevelManager* levels = _levelManager.Get();
    const engine::Camera* camera = _camera.Get();
    if (levels && camera)
        levels->Assembler().RestoreAhead(*camera, _restoreRowsPerFrame);
    if (_uiWindowDelay < _timePassed) {
        if (engine::SceneNode* window = _gameWonWindow.Get())
            window->SetActive(true);
    }
}

void WinState::OnExit() {
    if (engine::SceneNode* window = _gameWonWindow.Get())
        window->SetActive(false);
}
