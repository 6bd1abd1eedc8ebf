#include "flow/LooseState.h"

#include <string>

#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"
#include "flow/PlayState.h"
#include "level/LevelOutcome.h"

void LooseState::OnEntry() {
    if (engine::TextLabel* label = _reasonText.Get()) {
        const PlayState* play = GetComponent<PlayState>();
        label->text = play && play->LastOutcome() ? LevelOutcome::LossLabel(play->LastOutcome()->reason)
                                                  : std::string();
    }
    if (engine::SceneNode* window = _gameLostWindow.Get()) window->SetActive(true);
}

void LooseState::OnExit() {
    if (engine::SceneNode* window = _gameLostWindow.Get()) window->SetActive(false);
}
