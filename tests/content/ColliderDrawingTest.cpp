// What stops a soldier must be something the player sees: soil, or a wall drawn over it. Tunnels
// are dug beside every zone of a built level, under the pit's floor and into the soil behind its
// walls, and then every point of the zones' stretch of the column is probed for colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "army/BattleZone.h"
#include "content/loading/ShippedContent.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteDisplay.h"
#include "level/LevelManager.h"
#include "support/GameWorld.h"
#include "support/SoilProbe.h"
#include "terrain/BoxClipper.h"
#include "terrain/ClippableTerrain.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kStep = 0.1f;
constexpr float kProbe = 0.01f;
// Chains are the soil's outline thinned to 0.0075 and simplified by 1 % of a block; a probe this
// near drawn soil counts as touching it.
constexpr float kOutlineTolerance = 0.08f;

bool SoilNear(const ClippableTerrain& terrain, Vec2 p) {
    for (float dx : {-kOutlineTolerance, 0.0f, kOutlineTolerance})
        for (float dy : {-kOutlineTolerance, 0.0f, kOutlineTolerance})
            if (SoilAt(terrain, {p.x + dx, p.y + dy}, ShippedContent::Data().terrain.BlockSize()))
                return true;
    return false;
}

// Whether an active sprite under `node` covers the world point, as seen from the front.
bool DrawnOver(const engine::SceneNode& node, Vec2 p) {
    std::vector<engine::SpriteDisplay*> sprites;
    node.GetComponentsInChildren<engine::SpriteDisplay>(sprites);
    for (const engine::SpriteDisplay* sprite : sprites) {
        if (!sprite->IsActiveAndEnabled())
            continue;
        const engine::SceneNode& at = sprite->Node();
        const Vec3 scale = at.LossyScale();
        float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                const Vec3 corner = at.Position() + at.Rotation() * Vec3{sx * sprite->size.x * scale.x,
                                                                         sy * sprite->size.y * scale.y, 0};
                left = std::min(left, corner.x), right = std::max(right, corner.x);
                bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
            }
        // The probe is a circle of kProbe: one that touches the drawing's edge is on it.
        if (p.x >= left - 2 * kProbe && p.x <= right + 2 * kProbe && p.y >= bottom - 2 * kProbe &&
            p.y <= top + 2 * kProbe)
            return true;
    }
    return false;
}

void Dig(GameWorld& world, Vec2 centre, Vec2 size) {
    engine::SceneNode* node = world.scene->Adopt(std::make_unique<engine::SceneNode>("Dig"));
    node->SetPosition({centre.x, centre.y, 0});
    auto* box = node->AddComponent<BoxClipper>();
    box->_width = size.x;
    box->_height = size.y;
    box->_drawDebugShapes = false;
    ClippableTerrain& terrain = *world.content->terrain;
    box->Init(terrain.GetPosition());
    terrain.ExecuteClip(*box);
}

} // namespace

TEST(ContentColliders, EveryColliderLiesWhereSoilOrAWallIsDrawn) {
    GameWorld world;
    world.Frames(1);
    const GameData& data = *world.content->data;
    world.content->levelManager->BuildLevel(4, data.sections.start.army);
    const std::vector<BattleZone*>& zones = world.content->levelManager->BattleZones();
    ASSERT_EQ(zones.size(), 2u);
    const float pitFloor = -BattleZone::Height * 0.5f + data.zone.bottomSoil;
    for (const BattleZone* zone : zones) {
        const Vec2 c = zone->Node().Position().XY();
        for (float side : {-1.0f, 1.0f}) {
            // Under the pit's floor, from beside the pit out to the soil's edge...
            Dig(world, {c.x + side * 3.4f, c.y + pitFloor - 0.5f}, {1.8f, 0.8f});
            // ...and into the soil behind the wall, half the zone's height.
            Dig(world, {c.x + side * 3.7f, c.y}, {1.6f, BattleZone::Height * 0.5f});
        }
    }
    world.Frames(1);

    ClippableTerrain& terrain = *world.content->terrain;
    std::vector<engine::Collider2D*> found;
    int wallProbes = 0, outlineProbes = 0;
    const float halfWidth = data.terrain.Width() * 0.5f;
    for (const BattleZone* zone : zones) {
        const Vec2 c = zone->Node().Position().XY();
        for (float y = c.y - BattleZone::Height * 0.5f; y <= c.y + BattleZone::Height * 0.5f; y += kStep) {
            for (float x = -halfWidth + kStep * 0.5f; x < halfWidth; x += kStep) {
                const Vec2 p{x, y};
                world.scene->Physics().OverlapCircleAll(p, kProbe, 0xFFFFFFFFu, found);
                for (const engine::Collider2D* collider : found) {
                    if (collider->isTrigger)
                        continue;
                    const engine::Body2D* body = collider->AttachedBody();
                    if (body && body->type == engine::BodyType::Dynamic)
                        continue; // a soldier
                    // The barrier is held shut by the raised bridge and opens with it.
                    if (collider->Node().Name() == "Barrier")
                        continue;
                    if (dynamic_cast<const engine::EdgeCollider2D*>(collider)) {
                        ++outlineProbes;
                        EXPECT_TRUE(SoilNear(terrain, p))
                            << "a soil collider in open air at " << x << ", " << y;
                    } else {
                        ++wallProbes;
                        EXPECT_TRUE(DrawnOver(collider->Node(), p))
                            << collider->Node().Name() << " stops soldiers where nothing is drawn, at " << x
                            << ", " << y;
                    }
                }
            }
        }
    }
    EXPECT_GT(wallProbes, 1000);
    // A soldier fits in the tunnel under the floor beside the pit: nothing stops it there.
    for (const BattleZone* zone : zones) {
        const Vec2 c = zone->Node().Position().XY();
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 inTunnel{c.x + side * 3.2f, c.y + pitFloor - 0.5f};
            world.scene->Physics().OverlapCircleAll(inTunnel, data.army.soldier.radius, 0xFFFFFFFFu, found);
            for (const engine::Collider2D* collider : found)
                EXPECT_TRUE(collider->isTrigger)
                    << collider->Node().Name() << " reaches under the pit's floor";
        }
    }
    EXPECT_GT(outlineProbes, 100);
}
