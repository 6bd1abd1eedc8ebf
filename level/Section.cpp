/*
 * Collects a section's clip shapes and spawn zones once, then cuts the shapes into the soil or
 * re-arms the zones on request.
 */
#include "level/Section.h"

#include "engine/math/Color.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/SceneNode.h"
#include "level/SpawnZone.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/IClipInitializable.h"

void Section::OnCreate() {
    Node().GetComponentsInChildren<IClipInitializable>(_clippers);
    Node().GetComponentsInChildren<SpawnZone>(_spawnZone);
    _neutralGuyCount = 0;
    // The total is fixed here, so zones of 4 and 3 spawns make 7 for good; LevelManager::Describe
    // uses it to size the enemy zones.
    for (SpawnZone* zone : _spawnZone)
        _neutralGuyCount += zone->SpawnsCount();
}

void Section::Clip(ClippableTerrain& target) {
    for (IClipInitializable* shape : _clippers) {
        // Init gives the shape the terrain's position and has to come before the cut, at each cut
        // anew.
        shape->Init(target.GetPosition());
        target.ExecuteClip(*shape);
    }
}

void Section::ResetSpawnZones() {
    for (SpawnZone* zone : _spawnZone)
        zone->ResetSpawners();
}

void Section::DrawOutline() const {
    const engine::Rgba blue{0, 0, 1, 1};
    const engine::Vec3 c = Node().Position();
    // The node sits at the section's centre, so a height of 20 reaches 10 up and 10 down, and the
    // width of 7 reaches 3.5 to each side.
    const float hw = Width * 0.5f;
    const float hh = Height() * 0.5f;
    const engine::Vec3 bottomLeft{c.x - hw, c.y - hh, c.z};
    const engine::Vec3 topLeft{c.x - hw, c.y + hh, c.z};
    const engine::Vec3 topRight{c.x + hw, c.y + hh, c.z};
    const engine::Vec3 bottomRight{c.x + hw, c.y - hh, c.z};
    engine::DebugDraw::Line(bottomLeft, topLeft, blue);
    engine::DebugDraw::Line(topLeft, topRight, blue);
    engine::DebugDraw::Line(topRight, bottomRight, blue);
    engine::DebugDraw::Line(bottomRight, bottomLeft, blue);
}
