#pragma once
// A designer's rectangle, turned about its centre, cut out of the soil when a level is built.
// Init captures the node's current world position; nothing changes until the next Init.
#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "terrain/IClipInitializable.h"

class BoxClipper : public engine::Component, public IClipInitializable {
    ENGINE_COMPONENT(BoxClipper)
public:
    // --- designer values ---
    float _width = 1.0f;           // along the shape's own x axis, world units (at least 0.1)
    float _height = 1.0f;          // along the shape's own y axis, world units (at least 0.1)
    float _rotationDegrees = 0.0f; // counter-clockwise about the centre; sections.json: -90 to 90
    bool _drawDebugShapes = true;

    void Init(engine::Vec2 terrainPosition) override;
    ClipBounds GetBounds() override { return _bounds; }
    const ClipperLib::Path& GetVertices() override { return _clipVertices; }

    // Designer edits: keeps the sides at least 0.1 long.
    void ValidateSize();
    // Green outline in the debug view, when _drawDebugShapes is set.
    void DrawDebugShape() const;

private:
    static engine::Vec2 RotateAround(engine::Vec2 point, float degrees, engine::Vec2 pivot);

    ClipperLib::Path _clipVertices;
    ClipBounds _bounds;
};
