/*
 * Turns a circle into a fixed-point polygon and a bounding box relative to the terrain, stored by
 * Init for the getters to return.
 */
#include "terrain/CircleClipper.h"

#include <algorithm>

#include "engine/math/Quat.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/SceneNode.h"
#include "terrain/ClipPolygonBuilder.h"

using engine::Vec2;

void CircleClipper::Init(Vec2 terrainPosition) {
    const Vec2 c = Node().Position().XY() - terrainPosition;
    const float r = GetRadius();
    // The box of the whole circle, not of the polygon.
    _bounds = ClipBounds({c.x - r, c.y - r}, {c.x + r, c.y + r});
    // A segment count below one still succeeds: the polygon is empty while the box stays valid.
    if (!ClipPolygonBuilder::Circle(c, r, _segmentCount, _clipVertices))
        _bounds = ClipBounds::Invalid();
}

float CircleClipper::GetRadius() const {
    return _multiplyByXScale ? _radius * Node().LocalScale().x : _radius;
}

void CircleClipper::ValidateSize() {
    // Limits the radius before scaling: 0.1 with an x scale of 0.5 still gives 0.05 from
    // GetRadius.
    _radius = std::max(_radius, 0.1f);
}

void CircleClipper::DrawDebugShape() const {
    if (!_drawDebugShapes)
        return;
    const float d = GetRadius() * 2.0f;
    engine::DebugDraw::MeshAt(*engine::MeshLibrary::Get("circle"), Node().Position(),
                              engine::Quat::Identity(), {d, d, 1}, engine::Rgba(0, 1, 0, 1), true);
}
