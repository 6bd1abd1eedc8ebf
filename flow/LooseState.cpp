#include "flow/LooseState.h"

#include "engine/scene/SceneNode.h"

void LooseState::OnEntry() {
    if (engine::SceneNode* window = _gameLostWindow.Get())
        window->SetActive(true);
}

void LooseState::OnExit() {
    if (engine::SceneNode* window = _gameLostWindow.Get())
        window->SetActive(false);
}
