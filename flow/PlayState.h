#pragma once
// A level is being played. Entering clears the previous level's soldiers and splats, has the
// level built, places the starting army, resets the camera, shows the in-play window, the level
// label and the hint, turns the carving tool on and reports the level start. Every tick it
// watches the two armies; the player's army is looked at first, so both gone at once is a loss.
#include <string>

#include "engine/core/Ref.h"
#include "flow/AEnumContext.h"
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

    void OnEntry() override;
    void OnExit() override;
    void OnTick() override;

    static std::string LevelLabel(int level);

private:
    int CurrentLevel() const;
};
