/*
 * Turns a rotated rectangle into a fixed-point clip polygon and its bounding box, both relative to
 * the terrain's position. Init computes and stores them; the getters only hand back that result,
 * so Init has to run first and again after an edit. The debug drawing reads the live node and
 * sizes instead, and can differ from the stored polygon.
 */
#include "terrain/BoxClipper.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/SceneNode.h"
#include "terrain/ClipPolygonBuilder.h"

using engine::Vec2;

void BoxClipper::Init(Vec2 terrainPosition) {
    const Vec2 c = Node().Position().XY() - terrainPosition;
    const float w = _width * 0.5f;
    const float h = _height * 0.5f;
    // Bottom-left, bottom-right, top-right, top-left: counter-clockwise with +y up.
    const std::array<Vec2, 4> corners{RotateAround({c.x - w, c.y - h}, _rotationDegrees, c),
                                      RotateAround({c.x + w, c.y - h}, _rotationDegrees, c),
                                      RotateAround({c.x + w, c.y + h}, _rotationDegrees, c),
                                      RotateAround({c.x - w, c.y + h}, _rotationDegrees, c)};

    if (!ClipPolygonBuilder::Polygon(corners, _clipVertices)) {
        // Not finite or beyond the fixed-point range: the terrain refuses the clip.
        _bounds = ClipBounds::Invalid();
        // Polygon has already emptied _clipVertices, so no corners of an earlier Init remain.
        return;
    }
    // Taken from the turned corners, so the box grows with the angle: a 2 by 2 square at 45
    // degrees spans about 2.83 each way.
    Vec2 lower = corners[0], upper = corners[0];
    for (Vec2 corner : corners) {
        lower = {std::min(lower.x, corner.x), std::min(lower.y, corner.y)};
        upper = {std::max(upper.x, corner.x), std::max(upper.y, corner.y)};
    }
    _bounds = ClipBounds(lower, upper);
}

Vec2 BoxClipper::RotateAround(Vec2 point, float degrees, Vec2 pivot) {
    const float r = degrees * 0.017453292f;
    const float s = std::sin(r);
    const float k = std::cos(r);
    const Vec2 d = point - pivot;
    // An offset of (1, 0) at 90 degrees becomes (0, 1).
    return Vec2(k * d.x - s * d.y, k * d.y + s * d.x) + pivot;
}

void BoxClipper::ValidateSize() {
    _width = std::max(_width, 0.1f);
    _height = std::max(_height, 0.1f);
}

void BoxClipper::DrawDebugShape() const {
    if (!_drawDebugShapes)
        return;
    engine::DebugDraw::MeshAt(*engine::MeshLibrary::Get("square"), Node().Position(),
                              engine::Quat::Euler(0, 0, _rotationDegrees), {_width, _height, 1},
                              engine::Rgba(0, 1, 0, 1), true);
}
