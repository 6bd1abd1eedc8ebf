/*
 * Picks the colour first, then takes a splat from the inherited position overload and colours it.
 */
#include "army/BloodSplatPool.h"

void BloodSplatPool::Get(GuyController::Faction faction, engine::Vec2 deathPos) {
    const engine::Rgba color =
        faction == GuyController::Faction::Bad ? _badGuyBloodColor : _goodGuyBloodColor;
    BloodSplat* splat = Get(engine::Vec3{deathPos.x, deathPos.y, 0.0f});
    splat->Splat(color);
}
