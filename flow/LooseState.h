#pragma once
// The level was lost: the lost window is shown until Play leaves the state.
#include "engine/core/Ref.h"
#include "flow/AEnumContext.h"
#include "flow/GameManagerEvents.h"

namespace engine {
class SceneNode;
}

class LooseState : public AEnumContextState<GameManagerEvents> {
    ENGINE_COMPONENT(LooseState)
public:
    // --- designer values ---
    engine::Ref<engine::SceneNode> _gameLostWindow;

    void OnEntry() override;
    void OnExit() override;
};
