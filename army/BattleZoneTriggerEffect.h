#pragma once
// Plays particle effects when the zone it belongs to (on this node or its nearest ancestor) is
// conquered.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEffect;
}
class BattleZone;

class BattleZoneTriggerEffect : public engine::Component {
    ENGINE_COMPONENT(BattleZoneTriggerEffect)
public:
    // --- designer values ---
    std::vector<engine::Ref<engine::ParticleEffect>> _onZoneConquered;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void OnZoneConquered();

    engine::Ref<BattleZone> _zone;
    engine::Subscription _onConquered;
};
