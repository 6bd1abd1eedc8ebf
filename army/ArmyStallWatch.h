#pragma once
// Tells when what is left of the player's army can no longer move on and nobody is helping it:
// the army's front has fallen (its highest living soldier is well below the highest point the
// army reached, so the soldiers who led it are dead), and for a while no soldier has climbed,
// no one has fought, joined or died, and no finger has touched the screen.
//
// Stragglers pressed against soil far behind a beaten army would otherwise hold a level open
// for ever. An army that merely waits for the player to dig (its front alive at the end of a
// tunnel) never counts as stalled, however long the player thinks, and stragglers walking up a
// tunnel dug for them keep climbing.
#include <cstddef>
#include <limits>

class GuyPool;

class ArmyStallWatch {
public:
    // The front has climbed when it is this much higher than when something last happened.
    static constexpr float kClimb = 0.25f;
    // The front has fallen when the highest living soldier is this far below the army's peak.
    static constexpr float kFrontFallen = 2.0f;

    // A new level: nothing has been seen yet.
    void Reset();
    // One tick of `dt` seconds; true once the army has been stalled for `stallSeconds`.
    bool Update(float dt, const GuyPool& army, const GuyPool& enemies, bool fingerDown, float stallSeconds);

    float QuietSeconds() const { return _quiet; }
    // Seconds until Update reports the stall, while the army's front has fallen back; infinite
    // while it has not (a waiting army at a level's start is no countdown).
    float SecondsToStall(float stallSeconds) const {
        return _frontFallen ? stallSeconds - _quiet : std::numeric_limits<float>::infinity();
    }

private:
    static constexpr float kNothing = -std::numeric_limits<float>::infinity();

    float _peak = kNothing; // highest y the army has reached
    float _mark = kNothing; // the front's y when something last happened
    float _quiet = 0.0f;    // seconds since then
    bool _frontFallen = false;
    std::size_t _soldiers = 0;
    std::size_t _enemies = 0;
};
