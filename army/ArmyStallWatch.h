#pragma once
// Tells when what is left of the player's army can no longer move on: the army's front has fallen
// (its highest living soldier is well below the highest point the army reached, so the soldiers
// who led it are dead), no soldier left is held back by soil the player could dig (SoilAhead), and
// for a while nothing that could change the level's outcome has happened: no soil was carved
// away, no soldier climbed, fought, joined or died.
//
// Touches that carve nothing do not count: a finger resting on the screen, taps on soil already
// gone, a second finger or a press on the interface cannot rescue the army, so they must not hold
// a beaten level open for ever. An army that merely waits for the player to dig never counts as
// stalled, however long the player thinks: neither with its front alive at the end of a tunnel,
// nor when its leaders died further on and the rest stand under soil (on a lowered bridge, in a
// side pocket, at the foot of a zone) that a stroke would open. What loses is an army whose
// soldiers are all held by what no digging moves (stone, other soldiers) or by nothing at all.
//
// Once the army is beaten and nothing has happened for kCountdownAfter seconds the watch is
// counting down: the screens show every soldier left and the seconds until the level is lost.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "army/SoilAhead.h"

class GuyPool;

namespace engine {
class SceneNode;
}

class ArmyStallWatch {
public:
    // A soldier has climbed when the front, or the army's mean height, is this much higher than
    // when something last happened.
    static constexpr float kClimb = 0.25f;
    // The front has fallen when the highest living soldier is this far below the army's peak.
    static constexpr float kFrontFallen = 2.0f;
    // Quiet seconds of a fallen front before the countdown shows: brief lulls in a fight do not.
    static constexpr float kCountdownAfter = 1.0f;

    // A new level: nothing has been seen yet.
    void Reset();
    // One tick of `dt` seconds; `carves` is the soil's ClippableTerrain::CarvingClips and
    // `soilChains` the node its edge colliders hang under (ClippableTerrain::ChainsNode; without
    // it no soldier is taken to be held by soil). True once the army has been stalled for
    // `stallSeconds`.
    bool Update(float dt, const GuyPool& army, const GuyPool& enemies, std::uint64_t carves,
                float stallSeconds, const engine::SceneNode* soilChains = nullptr);

    float QuietSeconds() const { return _quiet; }
    // The army is beaten (its front fell, no soil holds it) and the quiet time runs toward the loss.
    bool CountingDown() const { return _beaten && _quiet >= kCountdownAfter && _quiet < _stallSeconds; }
    // Seconds until the loss while counting down (the stall time itself otherwise).
    float SecondsLeft() const { return CountingDown() ? _stallSeconds - _quiet : _stallSeconds; }
    // Seconds until Update reports the stall, while the army is beaten; infinite while it is not
    // (a waiting army at a level's start, or one waiting under soil, is no countdown).
    float SecondsToStall(float stallSeconds) const {
        return _beaten ? stallSeconds - _quiet : std::numeric_limits<float>::infinity();
    }

private:
    static constexpr float kNothing = -std::numeric_limits<float>::infinity();

    float _peak = kNothing;      // highest y the army has reached
    float _frontMark = kNothing; // the front's y when something last happened
    float _meanMark = kNothing;  // the army's mean y then
    float _quiet = 0.0f;         // seconds since then
    std::size_t _soldiers = 0;
    std::size_t _enemies = 0;
    std::uint64_t _carves = 0;
    float _combat = 0.0f; // the army's total time in combat, which grows only while it fights
    bool _beaten = false; // the front has fallen and no soil holds a soldier back
    SoilAhead _soilAhead;
    float _stallSeconds = std::numeric_limits<float>::infinity();
};
