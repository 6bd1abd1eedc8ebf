#include "army/SoilAhead.h"

#include <algorithm>
#include <cstdint>

#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

namespace {
// The probe: a circle this share of the soldier's radius, centred on its outline straight ahead.
// It reaches soil up to 0.6 radii beyond the outline (a pressed soldier touches within a few
// hundredths) and takes in the outline up to about 35 degrees either side of straight ahead.
constexpr float kProbeShare = 0.6f;
constexpr float kDefaultRadius = 0.2f;

float RadiusOf(const engine::SceneNode& node) {
    const auto* circle = node.GetComponent<engine::CircleCollider2D>();
    if (!circle)
        return kDefaultRadius;
    const engine::Vec3 scale = node.LossyScale();
    return circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
}
} // namespace

bool SoilAhead::HoldsAnyOf(const GuyPool& army, const engine::SceneNode& soilChains) {
    for (const GuyController* soldier : army.Pooled())
        if (Holds(*soldier, soilChains))
            return true;
    return false;
}

bool SoilAhead::Holds(const GuyController& soldier, const engine::SceneNode& soilChains) {
    engine::Scene* scene = soldier.Node().GetScene();
    if (!scene)
        return false;
    const float radius = RadiusOf(soldier.Node());
    const engine::Vec3 at = soldier.Node().Position();
    const engine::Vec2 probe = engine::Vec2{at.x, at.y} + soldier._defaultDir * radius;
    const std::uint32_t soilLayer = 1u << soilChains.Layer();
    scene->Physics().OverlapCircleAll(probe, radius * kProbeShare, soilLayer, _found);
    return std::any_of(_found.begin(), _found.end(), [&](const engine::Collider2D* collider) {
        return collider->Node().Parent() == &soilChains;
    });
}
