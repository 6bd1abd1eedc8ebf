#pragma once
// A designer's circle (a regular polygon) cut out of the soil when a level is built. Init captures
// the node's current world position; nothing changes until the next Init.
#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "terrain/IClipInitializable.h"

class CircleClipper : public engine::Component, public IClipInitializable {
    ENGINE_COMPONENT(CircleClipper)
public:
    // --- designer values ---
    float _radius = 0.5f;           // world units (at least 0.1)
    bool _multiplyByXScale = false; // radius times the x of the node's local scale
    int _segmentCount = 10;         // corners of the polygon
    bool _drawDebugShapes = true;

    void Init(engine::Vec2 terrainPosition) override;
    ClipBounds GetBounds() override { return _bounds; }
    const ClipperLib::Path& GetVertices() override { return _clipVertices; }

    // Designer edits: keeps the radius at least 0.1.
    void ValidateSize();
    // Green outline in the debug view, when _drawDebugShapes is set.
    void DrawDebugShape() const;

private:
    float GetRadius() const;

    ClipperLib::Path _clipVertices;
    ClipBounds _bounds;
};
