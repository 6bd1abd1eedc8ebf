#pragma once
// Shows how many enemies of a zone are left. Each change of the count pops the display (it jumps
// to _animationMaxScale in x and y and bounces back to its own scale); when none is left the count
// hides and the cleared display shows. The zone's next Init shows the count again, without a pop.
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneNode.h"

namespace engine {
class TextLabel;
}
class BattleZone;

// The designer's numbers of BattleZoneUI, as the content files give them.
struct BattleZoneUITuning {
    float _animationMaxScale = 1.5f; // x and y scale at the start of a pop
    float _animSeconds = 0.5f;       // length of a pop

    bool operator==(const BattleZoneUITuning&) const = default;
};

class BattleZoneUI : public engine::Component, public BattleZoneUITuning {
    ENGINE_COMPONENT(BattleZoneUI)
public:
    // --- designer values: BattleZoneUITuning, and ---
    using Tuning = BattleZoneUITuning;           // what the content files give it, copied whole
    engine::Ref<BattleZone> _battleZone;         // the zone shown
    engine::Ref<engine::TextLabel> _remaining;   // the count; its parent node is the count display
    engine::Ref<engine::SceneNode> _zoneCleared; // the cleared display

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Subscription _onInit;
    void OnBattleZoneInit();
    void SetZoneUI(bool cleared);
    void ShowCount(int count);

    int _previousRemaining = 0;
    engine::Vec3 _startAnimation{};
    engine::Vec3 _targetAnimation{};
    float _timePassed = 0.0f;
};
