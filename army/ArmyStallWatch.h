#pragma once
// Tells when what is left of the player's army can no longer move on: the army's front has fallen
// (its highest living soldier is well below the highest point the army reached, so the soldiers
// who led it are dead), and for a while nothing that could change the level's outcome has
// happened: no soil was carved away, no soldier climbed, fought, joined or died.
//
// Touches that carve nothing do not count: a finger resting on the screen, taps on soil already
// gone, a second finger or a press on the interface cannot rescue the army, so they must not hold
// a beaten level open for ever. An army that merely waits for the player to dig (its front alive
// at the end of a tunnel) never counts as stalled, however long the player thinks, and stragglers
// walking up a tunnel dug for them keep climbing.
//
// Once the front has fallen and nothing has happened for kCountdownAfter seconds the watch is
// counting down: the screens show every soldier left and the seconds until the level is lost.
#include <cstddef>
#include <cstdint>
#include <limits>

class GuyPool;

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
    // One tick of `dt` seconds; `carves` is the soil's ClippableTerrain::CarvingClips. True once
    // the army has been stalled for `stallSeconds`.
    bool Update(float dt, const GuyPool& army, const GuyPool& enemies, std::uint64_t carves,
                float stallSeconds);

    float QuietSeconds() const { return _quiet; }
    // The front has fallen and the quiet time runs toward the loss.
    bool CountingDown() const { return _frontFallen && _quiet >= kCountdownAfter && _quiet < _stallSeconds; }
    // Seconds until the loss while counting down (the stall time itself otherwise).
    float SecondsLeft() const { return CountingDown() ? _stallSeconds - _quiet : _stallSeconds; }
    // Seconds until Update reports the stall, while the army's front has fallen back; infinite
    // while it has not (a waiting army at a level's start is no countdown).
    float SecondsToStall(float stallSeconds) const {
        return _frontFallen ? stallSeconds - _quiet : std::numeric_limits<float>::infinity();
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
    bool _frontFallen = false;
    float _stallSeconds = std::numeric_limits<float>::infinity();
};
