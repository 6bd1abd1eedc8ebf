#pragma once
// A level is being played. Entering has the level manager start the level (its pools take back
// the previous level's soldiers, enemies, splats and zones; the soil and starting cave at once,
// then one section or zone a tick), places the starting army, resets the camera, shows the
// in-play window, the level label and the hint, turns the carving tool on and reports the level
// start. Every tick the level manager builds or judges the level (LevelEndRule: the army gone,
// every enemy gone, or a beaten army whose stragglers can no longer move on for
// _stalledArmySeconds without anything that could change the outcome: carving soil away counts,
// a touch that carves nothing does not); its outcome leads to the won or the lost state and is
// kept for the screens that say how the level ended.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "flow/AEnumContext.h"
#include "flow/GameManagerEvents.h"
#include "level/LevelOutcome.h"

namespace engine {
class SceneNode;
class TextLabel;
} // namespace engine
class AreaSpawner;
class LevelManager;
class PlayerDataManager;
class RuntimeCircleClipper;

class PlayState : public AEnumContextState<GameManagerEvents> {
    ENGINE_COMPONENT(PlayState)
public:
    // --- designer values ---
    engine::Ref<RuntimeCircleClipper> _clipper; // enabled only while playing
    engine::Ref<AreaSpawner> _initialGuys;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<PlayerDataManager> _dataManager;
    engine::Ref<engine::SceneNode> _gameWindow;
    engine::Ref<engine::SceneNode> _tutorialHand;
    engine::Ref<engine::TextLabel> _levelText;
    float _stalledArmySeconds = 10.0f; // a beaten army left standing still this long has lost

    void OnEntry() override;
    void OnExit() override;
    void OnTick() override;

    static std::string LevelLabel(int level);
    // Seconds until a stalled army loses (infinite while it is not stalling), for the countdown.
    float StallSecondsLeft() const;
    // How the last level played ended (nothing while the first is played).
    const std::optional<LevelOutcome>& LastOutcome() const { return _lastOutcome; }

private:
    int CurrentLevel() const;

    int _contentArmy = -1; // the starting army the content gives, read at the first level start
    std::optional<LevelOutcome> _lastOutcome;
};
