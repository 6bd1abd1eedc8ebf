#pragma once
// A level is being played. Entering clears the previous level's soldiers and splats, has the
// level built (the soil and starting cave at once, then one section or zone a tick), places the starting army, resets the camera, shows the in-play window, the level
// label and the hint, turns the carving tool on and reports the level start. Every tick it
// watches the two armies; the player's army is looked at first, so both gone at once is a loss.
// A beaten army whose stragglers can no longer move on (ArmyStallWatch) is a loss too, once
// _stalledArmySeconds have passed without the player touching the screen: soldiers nobody can
// reach must not hold a level open for ever.
#include <string>

#include "engine/core/Ref.h"
#include "flow/AEnumContext.h"
#include "flow/ArmyStallWatch.h"
#include "flow/GameManagerEvents.h"

namespace engine {
class SceneNode;
class TextLabel;
} // namespace engine
class AreaSpawner;
class ArmyFollow;
class BloodSplatPool;
class GuyPool;
class LevelManager;
class PlayerDataManager;
class RuntimeCircleClipper;

class PlayState : public AEnumContextState<GameManagerEvents> {
    ENGINE_COMPONENT(PlayState)
public:
    // --- designer values ---
    GuyPool* _goodGuys = nullptr;
    GuyPool* _badGuys = nullptr;
    BloodSplatPool* _splats = nullptr;
    engine::Ref<ArmyFollow> _armyFollow;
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
    float StallSecondsLeft() const { return _stallWatch.SecondsToStall(_stalledArmySeconds); }

private:
    int CurrentLevel() const;
    void Lose();
    bool FingerDown() const;

    ArmyStallWatch _stallWatch;
};
