#pragma once
// Anything the terrain can subtract from its soil: a closed polygon and its bounding box, both in
// the terrain frame.
#include <polyclipping/clipper.hpp>

#include "terrain/ClipBounds.h"

class IClip {
public:
    virtual ~IClip() = default;
    virtual ClipBounds GetBounds() = 0;
    // Closed polygon (the last point joins the first), fixed point.
    virtual const ClipperLib::Path& GetVertices() = 0;
};
