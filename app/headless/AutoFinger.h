#pragma once
// A player that digs by itself. Each stroke starts at the army's front (its most advanced
// soldiers) and carves a tunnel toward the army's next goal: the lowest recruit still waiting
// above the front, else the floor of the next zone still held by the enemy. The finger is lifted
// between strokes and every stroke is planned afresh from wherever the army has got to; while the
// army fights inside a zone there is nothing to dig.
//
// Gathering the army before it enters a zone gains nothing: contact wears both fighters down
// alike, so a battle's outcome follows from the two sides' total health, not from how they meet.
//
// Touches are produced in pixels through the main camera, exactly as a finger on the screen
// makes them, so the carving goes through the same input path as a player's. It reads only the
// scene, so with the same seed and frame time it plays the same game.
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec2.h"

namespace engine {
class Camera;
}
class BattleZone;
class GuyPool;
class Section;
class Spawner;

class AutoFinger {
public:
    struct Sources {
        GuyPool* army = nullptr;
        const std::vector<BattleZone*>* zones = nullptr;
        const std::vector<Section*>* sections = nullptr;
        engine::Camera* camera = nullptr;
    };

    // --- tuning ---
    static constexpr float kStrokeSpeed = 0.15f;      // world units the finger moves per frame
    static constexpr int kRestFrames = 12;            // finger up between strokes
    static constexpr float kRecruitBelowFront = 0.4f; // recruits this far below the front still count
    static constexpr int kFrontRank = 3;              // the front is the 3rd most advanced soldier
    static constexpr float kPlaneZ = -0.5f;           // the carving tool's projection plane
    static constexpr float kZoneFloor = 1.0f;         // soil between a zone's bottom edge and its pit
    static constexpr float kZoneEntry = 0.6f;         // how far into the pit a stroke reaches

    explicit AutoFinger(Sources sources) : _sources(sources) {}

    // The touch of this frame; false when the finger is up and was up.
    bool NextTouch(engine::Touch& out);

    bool Stroking() const { return _stroking; }
    engine::Vec2 Head() const { return _head; }
    // Where the current (or last) stroke ends.
    engine::Vec2 Goal() const { return _goal; }

private:
    bool FindFront(engine::Vec2& front);
    bool OnScreen(engine::Vec2 pixel) const;
    const BattleZone* NextZone() const;
    bool ChooseGoal(engine::Vec2 front, engine::Vec2& goal);
    bool NearestRecruit(engine::Vec2 front, float below, engine::Vec2& goal);
    // Moves the finger one frame toward the goal; true once it is there.
    bool Advance();
    engine::Vec2 ToPixel(engine::Vec2 world) const;

    Sources _sources;
    engine::FingerTracker _tracker;
    bool _stroking = false;
    int _rest = 0;
    engine::Vec2 _head{};
    engine::Vec2 _goal{};
    engine::Vec2 _lastPixel{};

    std::vector<float> _heights;     // scratch: the soldiers' y
    std::vector<Spawner*> _recruits; // scratch
};
