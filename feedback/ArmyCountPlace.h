#pragma once
// Keeps the army's count off what the player's eye and finger are on. Above the front it would sit
// on the thin soil the army needs dug next, the very spot the finger goes; so the count rides just
// behind the front, over the soldiers' heads. Where that would cover recruits waiting in their
// cave, it stands beside the front on the side clear of them (or a row further back). It keeps
// the place it has while that stays clear and goes back over the army only once the way there has
// been clear for a moment, so it does not jump about as the army passes a cave.
#include <vector>

#include "army/IArmyCountPlace.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

class GuyPool;
class SpawnZone;

class ArmyCountPlace : public engine::Component, public IArmyCountPlace {
    ENGINE_COMPONENT(ArmyCountPlace)
public:
    // --- designer values ---
    GuyPool* _army = nullptr;
    float _frontDepth = 1.0f;    // soldiers this close behind the foremost one make the front
    float _gap = 0.2f;           // world units between the count's box and the front or a cave
    float _caveMargin = 0.55f;   // a cave's soil round its recruits' centres, world units
    float _returnSeconds = 0.6f; // how long the way back over the army must be clear
    // Caves come down on the count as the army climbs, and the count glides rather than jumps: it
    // leaves a spot this much before a cave would reach it, so that it is clear on its way too.
    float _foresee = 0.5f;

    engine::Vec3 Where(const engine::TextLabel& count, engine::Vec3 now, bool fresh) override;

private:
    // A box, world units, world units.
    struct Box {
        engine::Vec2 min, max;
        bool Overlaps(const Box& other) const {
            return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
        }
    };
    // Over the army, beside it on the left, on the right; each also one row further back.
    enum class Spot { Over, Left, Right, OverBack, LeftBack, RightBack, Count };
    struct Front {
        float top, left, right, centre;
    };

    Front FrontOfArmy() const;
    engine::Vec2 CentreOf(Spot spot, const Front& front, engine::Vec2 half) const;
    bool Clear(engine::Vec2 centre, engine::Vec2 half, float foresee) const;
    void FindZones();
    void CollectCaves();
    Spot ClearSpotNear(const Front& front, engine::Vec2 half, engine::Vec2 now) const;
    // The spot nearest to `now` that is clear of every cave by `foresee`; Count when none is.
    Spot NearestClear(const Front& front, engine::Vec2 half, engine::Vec2 now, float foresee) const;

    std::vector<SpawnZone*> _zones;
    std::vector<Box> _caves; // kept between frames so that looking costs no allocation
    Spot _spot = Spot::Over;
    float _overClearFor = 0.0f;
};
