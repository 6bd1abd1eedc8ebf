#pragma once
// Tells whether soil the player could dig away holds some soldier of an army back: the soil's
// edge touches the soldier on the side it pushes toward (its default direction, up the column).
// Such a soldier moves on as soon as that soil is carved, so an army holding one is waiting for
// the player, not beaten, however long nothing happens. Stone (the zones' walls, the column's
// sides), a bridge or other soldiers in the way are not soil: digging cannot free a soldier they
// hold.
//
// Only the part of the soldier's outline within about a third of a right angle of its direction
// counts: the sides of the tunnel it stands in touch nearly every soldier and hold none back.
#include <vector>

namespace engine {
class Collider2D;
class SceneNode;
} // namespace engine

class GuyController;
class GuyPool;

class SoilAhead {
public:
    // `soilChains` is the node the soil's edge colliders hang under (ClippableTerrain::ChainsNode).
    bool HoldsAnyOf(const GuyPool& army, const engine::SceneNode& soilChains);
    bool Holds(const GuyController& soldier, const engine::SceneNode& soilChains);

private:
    std::vector<engine::Collider2D*> _found; // reused by every query
};
