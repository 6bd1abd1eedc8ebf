/*
 * Entry and exit switch the lost window on and off, and the ticks between hand the camera and a
 * row budget to the level's assembler; a reference that is not set skips its step.
 */
#include "flow/LooseState.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneNode.h"
#include "level/LevelManager.h"

void LooseState::OnEntry() {
    if (engine::SceneNode* window = _gameLostWindow.Get())
        window->SetActive(true);
}

void LooseState::OnExit() {
    if (engine::SceneNode* window = _gameLostWindow.Get())
        window->SetActive(false);
}

void LooseState::OnTick() {
    LevelManager* levels = _levelManager.Get();
    const engine::Camera* camera = _camera.Get();
    if (levels && camera)
        levels->Assembler().RestoreAhead(*camera, _restoreRowsPerFrame);
}
