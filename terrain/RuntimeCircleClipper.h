#pragma once
// The finger's carving tool. Each frame tick while enabled it reads the first touch, projects it
// onto the plane z = -0.5 just in front of the soil, and clips: a circle where the finger goes
// down, a capsule from the last clip point once the finger has moved farther than
// touchMoveDistance, so that a drag leaves a continuous tunnel. OnGrassCutted is raised with the
// world point before each clip, so its listeners see the soil as it was before the cut.
//
// A stroke starts with the first clip after the finger goes down, or after the tool is enabled
// while a finger is already down (that finger's first move then cuts a circle, not a capsule from
// wherever the last stroke ended). A touch whose ray misses the projection plane, or whose point
// cannot be converted to fixed point, is refused with a warning and clips nothing; so is a clip
// polygon that cannot be converted. Neither raises OnGrassCutted.
#include <polyclipping/clipper.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/FollowedFinger.h"
#include "engine/input/Input.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "terrain/IClip.h"

class ClippableTerrain;

// The designer's numbers of the carving tool, as the content files give them.
struct RuntimeCircleClipperTuning {
    float diameter = 1.2f;          // world units
    int segmentCount = 10;          // corners of the tool's circle; at most kMaxSegmentCount are used
    float touchMoveDistance = 0.1f; // world units a moving finger must pass before the next clip

    bool operator==(const RuntimeCircleClipperTuning&) const = default;
};

class RuntimeCircleClipper : public engine::Component, public IClip, public RuntimeCircleClipperTuning {
    ENGINE_COMPONENT(RuntimeCircleClipper)
public:
    // The normalised line from p1 to p2 and its direction in degrees, in (-180, 180]. Only the
    // direction is read (the capsule is turned by it).
    struct TouchLineOverlapCheck {
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        float angle = 0.0f;
        float dividend = 0.0f;

        TouchLineOverlapCheck() = default;
        TouchLineOverlapCheck(engine::Vec2 p1, engine::Vec2 p2);
    };

    engine::Event<engine::Vec3> OnGrassCutted; // the touch's point on the projection plane

    // --- designer values: RuntimeCircleClipperTuning, and ---
    using Tuning = RuntimeCircleClipperTuning; // what the content files give it, copied whole
    engine::Ref<ClippableTerrain> terrain;

    ClipBounds GetBounds() override;
    const ClipperLib::Path& GetVertices() override { return _vertices; }

    // Corners beyond this add nothing visible at the tool's size and cost every block under the
    // finger a longer clip and outline.
    static constexpr int kMaxSegmentCount = 64;

    static constexpr const char* kRefusedTouchWarning =
        "Touch refused: its point on the soil is not finite or lies beyond the fixed-point range.";

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    // The touch's point on the projection plane, or nothing (with a warning) when there is none.
    bool ProjectTouch(const engine::Touch& touch, engine::Vec3& world);
    int UsedSegmentCount() const;
    void BuildCircle();
    void BuildCapsule();

    float _radius = 0.6f;
    engine::Vec2 _currentTouchPoint{};
    engine::Vec2 _previousTouchPoint{};
    engine::TouchPhase _currentTouchPhase = engine::TouchPhase::Began;
    TouchLineOverlapCheck _touchLine;
    ClipperLib::Path _vertices;
    bool _verticesUsable = true; // false when the last polygon could not be converted
    bool _strokeRunning = false; // a clip of the current finger stroke has been made
    engine::FollowedFinger _finger;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Plane _inputProjectionPlane{{0, 0, -1}, -0.5f};
};
