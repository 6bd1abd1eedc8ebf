#pragma once
// An army world with a column of soil seven units wide and one battle zone of the content's
// template placed in it, as the level builder places zones.
#include <functional>
#include <vector>

#include "army/ArmyWorld.h"
#include "army/BattleZone.h"
#include "army/BattleZonePool.h"
#include "army/Soil.h"

struct ZoneWorld {
    static constexpr float kZoneY = 14.0f; // the zone spans y 7 to 21; its pit 8 to 21

    ArmyWorld world;
    Soil soil{world.scene, {-BattleZone::Width * 0.5f, 0}, 7, 30};
    BattleZone* zone = nullptr;

    // `designer` sets values on the zone template before the zone is created from it.
    explicit ZoneWorld(const std::function<void(BattleZone&)>& designer = {}) {
        if (designer)
            designer(*world.assets.battleZones->ObjectTemplate());
        zone = world.assets.battleZones->Get(engine::Vec3{0, kZoneY, 0});
    }

    void Init(int enemies) { zone->Init(enemies, *soil.terrain); }
    engine::Vec2 Origin() const { return {0, kZoneY}; }
    GuyController* Enemy(int i) const { return zone->ZoneBadGuys()[static_cast<std::size_t>(i)]; }
    // Frames of `seconds` each until the zone has run one target update (its period is 0.25 s).
    void UntilTargetUpdate() { world.scene.Tick(zone->_targetUpdateFrequenceSeconds); }
};
