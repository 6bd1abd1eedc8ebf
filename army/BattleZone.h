#pragma once
// An arena of the level column holding a group of enemies. Init carves the zone's shape into the
// soil, places the enemies in rows below the zone's origin and announces the zone. While play goes
// on, the zone looks at its engage area once per period: player guys alive inside it and the
// zone's own living enemies each get a random target from the other side when they have none, and
// once every enemy is dead while a player guy stands in the area the zone is conquered (its own
// OnConquered, then the program-wide OnBattleZoneConquered, once per Init).
//
// The fighting happens in the guys; the zone only chooses who chases whom and counts the dead.
// Every zone has the same footprint, Width x Height, which the level builder reserves for it.
//
// Designer values that would crash the zone or leave it unconquerable for ever (no enemies per
// row, a period or spacing that is not a number, an engage area nothing can stand in, a missing
// pool or shape) are logged as errors when the zone is created and replaced by working values.
#include <memory>
#include <string>
#include <vector>

#include "commons/pools/IndexedSet.h"
#include "engine/core/Event.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

class ClippableTerrain;
class GuyController;
class GuyPool;
class IClipInitializable;

// The designer values of BattleZone, one value: the component derives from it, so a template
// copy takes them whole and a value added here cannot be left behind. First the numbers, as the
// content files give them...
struct BattleZoneTuning {
    static constexpr float kDefaultDistanceBetweenGuys = 0.5f;
    static constexpr float kDefaultTargetUpdateSeconds = 0.25f;

    int _maxGuysPerRow = 5;                                   // 1 to 20
    float _distanceBetweenGuys = kDefaultDistanceBetweenGuys; // within a row and between rows, world units
    float _yOffset = 0.0f;                                    // engage area centre above the zone's origin
    engine::Vec2 _engageZoneSize{7.0f, 14.0f};
    float _targetUpdateFrequenceSeconds = kDefaultTargetUpdateSeconds;

    bool operator==(const BattleZoneTuning&) const = default;
};

// ... and with them the armies it is linked to.
struct BattleZoneSettings : BattleZoneTuning {
    std::vector<GuyPool*> _goodGuys; // the pools whose guys engage here (the player's army)
    GuyPool* _badGuys = nullptr;     // where the zone's enemies come from

    bool operator==(const BattleZoneSettings&) const = default;
};

class BattleZone final : public engine::Component, public BattleZoneSettings {
    ENGINE_COMPONENT(BattleZone)
public:
    // A fixed-capacity list of guys, cleared and refilled without allocating. Past its capacity
    // every further Add overwrites the last slot.
    class Pool {
    public:
        static constexpr int _bufferSize = 1000;

        Pool();
        // Copies start empty with slots of their own.
        Pool(const Pool&) : Pool() {}
        Pool& operator=(const Pool&) = delete;

        void Clear() { _boundIndex = -1; }
        void Add(GuyController* guy);
        int Count() const { return _boundIndex + 1; }
        // Throws std::out_of_range outside 0 .. Count() - 1.
        GuyController* Item(int index) const;
        GuyController* operator[](int index) const { return Item(index); }
        // A guy drawn uniformly with the engine's random generator; throws "Empty pool!" when empty.
        GuyController* GetRandom() const;

    private:
        int _boundIndex = -1;
        std::unique_ptr<GuyController*[]> _guys;
    };

    BattleZone() = default;
    // A copy has the template's designer values and fresh lists, events and counts.
    BattleZone(const BattleZone& other);

    // --- events; each starts with one empty handler ---
    engine::Event<> OnInit;      // at the end of every Init
    engine::Event<> OnConquered; // once per Init, when the zone is conquered
    static inline engine::Event<BattleZone*> OnBattleZoneConquered; // right after OnConquered

    static constexpr float Width = 7.0f;
    static constexpr float Height = 14.0f;

    // --- designer values (BattleZoneSettings) ---
    using Settings = BattleZoneSettings;
    using Tuning = BattleZoneTuning; // what the content files give it, copied whole
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    // Carves the zone's shape into `terrain`, places `badGuys` enemies, clears the conquest flag,
    // raises OnInit. A negative count is logged as an error and places none.
    void Init(int badGuys, ClippableTerrain& terrain);

    bool Conquered() const { return _conquered; }
    int RemainingBadGuys() const { return _remainingBadGuys; }
    int TotalBadGuys() const { return static_cast<int>(_zoneBadGuys.Count()); }
    // The enemies placed by the last Init, in placement order.
    const Thornvale::Commons::Pools::IndexedSet<GuyController>& ZoneBadGuys() const { return _zoneBadGuys; }
    // All four bounds count as inside.
    bool IsInEngageArea(engine::Vec2 point) const;
    // Debug view: the engage area in green and the zone's footprint outlined in blue.
    void DrawDebugShapes() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void ValidateDesignerValues();
    void RefuseDesignerValue(const std::string& fault, const std::string& instead);
    int PlaceableCount(int requested) const;
    void SpawnBadGuys(int count);
    void SpawnRow(int count, engine::Vec3 centre);
    void UpdateTargets();
    void CollectGoodGuysInArea();
    int CollectLivingBadGuys(); // returns the number of dead enemies
    static void AssignMissingTargets(Pool& hunters, const Pool& prey);

    bool _conquered = false;
    int _remainingBadGuys = 0;
    IClipInitializable* _clip = nullptr; // on this node or a descendant, found at creation
    Pool _aliveGoodGuys;
    Pool _aliveBadGuys;
    Thornvale::Commons::Pools::IndexedSet<GuyController> _zoneBadGuys;
    float _updateTargetTimePassed = 0.0f;
};
