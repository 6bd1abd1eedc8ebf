#pragma once
// The finger's carving tool. Each frame tick while enabled it reads the first touch, projects it
// onto the plane z = -0.5 just in front of the soil, and clips: a circle where the finger goes
// down, a capsule from the last clip point once the finger has moved farther than
// touchMoveDistance, so that a drag leaves a continuous tunnel. OnGrassCutted is raised with the
// world point before each clip, so its listeners see the soil as it was before the cut.
#include <polyclipping/clipper.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "terrain/IClip.h"

class ClippableTerrain;

class RuntimeCircleClipper : public engine::Component, public IClip {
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

    // --- designer values ---
    engine::Ref<ClippableTerrain> terrain;
    float diameter = 1.2f;          // world units
    int segmentCount = 10;          // corners of the tool's circle
    float touchMoveDistance = 0.1f; // world units a moving finger must pass before the next clip

    ClipBounds GetBounds() override;
    const ClipperLib::Path& GetVertices() override { return _vertices; }

    static constexpr const char* kRefusedTouchWarning =
        "Touch refused: its point on the soil is not finite or lies beyond the fixed-point range.";

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void BuildCircle();
    void BuildCapsule();

    float _radius = 0.6f;
    engine::Vec2 _currentTouchPoint{};
    engine::Vec2 _previousTouchPoint{};
    engine::TouchPhase _currentTouchPhase = engine::TouchPhase::Began;
    TouchLineOverlapCheck _touchLine;
    ClipperLib::Path _vertices;
    bool _verticesUsable = true; // false when the last polygon could not be converted
    engine::Ref<engine::Camera> _mainCamera;
    engine::Plane _inputProjectionPlane{{0, 0, -1}, -0.5f};
};
