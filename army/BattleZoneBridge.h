#pragma once
// Holds a zone's way out shut until the zone is conquered: barrier colliders block the guys while
// the bridge is up. On conquest the bridge swings down about its local x axis with a bounce, and
// the barriers open 0.4 s before the swing ends, while the bridge is still bouncing. The zone's
// next Init raises it again at once. Lives on a child node of its zone.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}
class BattleZone;

// The designer's numbers of BattleZoneBridge, as the content files give them.
struct BattleZoneBridgeTuning {
    float _startingDegrees = 0.0f; // about the local x axis, while up
    float _targetDegrees = 0.0f;   // about the local x axis, when down
    float _lowerSeconds = 1.0f;

    bool operator==(const BattleZoneBridgeTuning&) const = default;
};

class BattleZoneBridge : public engine::Component, public BattleZoneBridgeTuning {
    ENGINE_COMPONENT(BattleZoneBridge)
public:
    // --- designer values: BattleZoneBridgeTuning, and ---
    using Tuning = BattleZoneBridgeTuning;                  // what the content files give it, copied whole
    std::vector<engine::Ref<engine::Collider2D>> _barriers; // block the way while the bridge is up

    bool Lowering() const { return _lowering; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void ResetBridge();
    void LowerBridge();
    void SetBarriersEnabled(bool enabled);

    // How long before the end of the swing the barriers open.
    static constexpr float kBarrierOpenLead = 0.4f;

    engine::Ref<BattleZone> _zone;
    engine::Quat _startingRot;
    engine::Quat _targetRot;
    bool _lowering = false;
    float _timePassed = 0.0f;
};
