#pragma once
// Tells when what is left of the player's army can no longer move on and nobody is helping it:
// the army's front has fallen (its highest living soldier is well below the highest point the
// army reached, so the soldiers who led it are dead), and for a while no soldier has climbed,
// no one has fought, joined or died, and no finger has touched the screen.
//
// Stragglers pressed against soil far behind a beaten army would otherwise hold a level open
// for ever. An army that merely waits for the player to dig (its front alive at the end of a
// tunnel) never counts as stalled, however long the player thinks.
#include <cstddef>
#include <limits>

class GuyPool;

class ArmyStallWatch {
public:
    // A soldier has climbed when it gets this much higher than the army has been so far.
    static constexpr float kClimb = 0.25f;
    // The front has fallen when the highest living soldier is this far below the army's best.
    static constexpr float kFrontFallen = 2.0f;

    // A new level: nothing has been seen yet.
    void Reset();
    // One tick of `dt` seconds; true once the army has been stalled for `stallSeconds`.
    bool Update(float dt, const GuyPool& army, const GuyPool& enemies, bool fingerDown, float stallSeconds);

    float QuietSeconds() const { return _quiet; }

private:
    float _best = -std::numeric_limits<float>::infinity(); // highest y the army has reached
    float _quiet = 0.0f;                                   // seconds since anything happened
    std::size_t _soldiers = 0;
    std::size_t _enemies = 0;
};
