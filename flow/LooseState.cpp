#include "flow/LooseState.h"

#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"
#include "flow/PlayState.h"
#include "level/LevelOutcome.h"

std::string LooseState::ReasonLabel(const std::string& reason) {
    if (reason == LevelOutcome::kArmyGone)
        return "全军覆没";
    if (reason == LevelOutcome::kCannotGoOn)
        return "军队无法再前进";
    return {};
}

void LooseState::OnEntry() {
    if (engine::TextLabel* label = _reasonText.Get()) {
        const PlayState* play = GetComponent<PlayState>();
        label->text = play && play->LastOutcome() ? ReasonLabel(play->LastOutcome()->reason) : std::string();
    }
    if (engine::SceneNode* window = _gameLostWindow.Get()) window->SetActive(true);
}

void LooseState::OnExit() {
    if (engine::SceneNode* window = _gameLostWindow.Get()) window->SetActive(false);
}
