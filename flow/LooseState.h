#pragma once
// The level was lost: the lost window is shown until Play leaves the state, with the reason of
// the loss (the play state's last outcome) in its reason label.
#include "engine/core/Ref.h"
#include "flow/AEnumContext.h"
#include "flow/GameManagerEvents.h"

namespace engine {
class SceneNode;
class TextLabel;
} // namespace engine

class LooseState : public AEnumContextState<GameManagerEvents> {
    ENGINE_COMPONENT(LooseState)
public:
    // --- designer values ---
    engine::Ref<engine::SceneNode> _gameLostWindow;
    engine::Ref<engine::TextLabel> _reasonText; // none: the window shows no reason

    void OnEntry() override;
    void OnExit() override;
};
