#pragma once
// The level was lost: the lost window is shown until Play leaves the state. Meanwhile the soil is
// restored for the next try where the camera does not look, as the won window does.
#include "engine/core/Ref.h"
#include "flow/AEnumContext.h"
#include "flow/GameManagerEvents.h"

namespace engine {
class Camera;
class SceneNode;
} // namespace engine
class LevelManager;

class LooseState : public AEnumContextState<GameManagerEvents> {
    ENGINE_COMPONENT(LooseState)
public:
    // --- designer values ---
    engine::Ref<engine::SceneNode> _gameLostWindow;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::Camera> _camera;
    int _restoreRowsPerFrame = 6;

    void OnEntry() override;
    void OnExit() override;
    void OnTick() override;
};
