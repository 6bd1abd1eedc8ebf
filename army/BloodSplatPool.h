#pragma once
// Hands out blood splats placed where a guy died and coloured by its faction.
#include "army/BloodSplat.h"
#include "army/GuyController.h"
#include "commons/pools/AObjectPool.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

class BloodSplatPool : public Thornvale::Commons::Pools::AObjectPool<BloodSplat> {
public:
    // --- designer values ---
    engine::Rgba _goodGuyBloodColor{0.2f, 0.35f, 0.9f, 1.0f};
    engine::Rgba _badGuyBloodColor{0.8f, 0.05f, 0.05f, 1.0f};

    using AObjectPool<BloodSplat>::Get;
    // A splat in the faction's colour at (deathPos.x, deathPos.y, 0).
    void Get(GuyController::Faction faction, engine::Vec2 deathPos);
};
