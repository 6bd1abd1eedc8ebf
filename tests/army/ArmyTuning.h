#pragma once
// The soldiers' and the zone's values the army tests are written for, kept here rather than read
// from content/data: retuning army.json or zone.json changes the game, not what these tests
// measure. The rest of the data (soil, colours) is the shipped content's; it does not move a
// soldier.
#include "content/GameData.h"
#include "content/loading/ShippedContent.h"

inline ArmyData TestArmy() {
    ArmyData a;
    SoldierData& s = a.soldier;
    s.radius = 0.2f;
    s.mass = 1;
    s.linearDamping = 4;
    s.maxSpeed = 10;
    s.figureSize = 0.45f;
    s.figure = {0.12f, 540};
    s.animation = {0.3f, 0.3f};
    s.combatSparks = {4, 1.2f, 0.05f, 0.25f, 0};
    s.good.maxTimeInCombat = 1.2f;
    s.bad.maxTimeInCombat = 1.0f;
    a.splat = {0.6f, {12, 1.5f, 0.08f, 0.4f, 0}};
    a.recruit = {0.35f, 0.55f, {0.15f, 0.2f, 0.2f, 1.2f}};
    return a;
}

inline ZoneData TestZone() {
    ZoneData z;
    z.pitWidth = 5.9f;
    z.bottomSoil = 1.1f;
    z.pitOverTop = 0.1f;
    z.battleZone._maxGuysPerRow = 10;
    z.battleZone._distanceBetweenGuys = 0.5f;
    z.battleZone._yOffset = 0;
    z.battleZone._engageZoneSize = {7, 14};
    z.battleZone._targetUpdateFrequenceSeconds = 0.25f;
    z.bridge = {-80, 0, 1};
    z.displayHeight = 3.5f;
    z.display = {1.6f, 0.5f};
    z.conquestBurst = {30, 4, 0.12f, 1, 0};
    return z;
}

// The content the army tests build their world from.
inline const GameData& ArmyTuning() {
    static const GameData data = [] {
        GameData d = ShippedContent::Data();
        d.army = TestArmy();
        d.zone = TestZone();
        return d;
    }();
    return data;
}
