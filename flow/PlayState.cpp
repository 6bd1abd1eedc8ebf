#include "flow/PlayState.h"

#include <limits>
#include <string>

#include "army/AreaSpawner.h"
#include "engine/core/GameTime.h"
#include "engine/platform/Analytics.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"
#include "flow/PlayerDataManager.h"
#include "level/LevelManager.h"
#include "terrain/RuntimeCircleClipper.h"

std::string PlayState::LevelLabel(int level) {
    return "关卡 " + std::to_string(level);
}

int PlayState::CurrentLevel() const {
    return _dataManager->CurrentLevel();
}

void PlayState::OnEntry() {
    const int level = CurrentLevel();
    // The soil and the starting cave now, the level's sections and zones one a tick (OnTick), so
    // that starting a level costs no frame more than a few milliseconds.
    // A level may start with an army of its own size; the content's is kept for the others.
    if (_contentArmy < 0)
        _contentArmy = _initialGuys->Count();
    _initialGuys->_count = _levelManager->ArmyFor(level, _contentArmy);
    _levelManager->BeginLevel(level, _initialGuys->Count());
    _initialGuys->Spawn();
    if (engine::SceneNode* hand = _tutorialHand.Get())
        hand->SetActive(true);
    if (engine::SceneNode* window = _gameWindow.Get())
        window->SetActive(true);
    if (engine::TextLabel* label = _levelText.Get())
        label->text = LevelLabel(level);
    if (RuntimeCircleClipper* clipper = _clipper.Get())
        clipper->SetEnabled(true);
    engine::Analytics::Get().LevelStart(std::to_string(level));
}

void PlayState::OnExit() {
    if (RuntimeCircleClipper* clipper = _clipper.Get())
        clipper->SetEnabled(false);
    if (engine::SceneNode* window = _gameWindow.Get())
        window->SetActive(false);
}

void PlayState::OnTick() {
    // Until its last zone holds its enemies the level can be neither won nor lost.
    const std::optional<LevelOutcome> outcome = _levelManager->Step(Time().deltaTime, _stalledArmySeconds);
    if (!outcome)
        return;
    _lastOutcome = outcome;
    engine::Analytics::Get().LevelFinish(std::to_string(CurrentLevel()), outcome->won, 0);
    SetTrigger(outcome->won ? GameManagerEvents::GameWon : GameManagerEvents::GameLost);
}

float PlayState::StallSecondsLeft() const {
    const LevelManager* levels = _levelManager.Get();
    if (!levels)
        return std::numeric_limits<float>::infinity();
    return levels->Assembler().EndRule().StallWatch().SecondsToStall(_stalledArmySeconds);
}
