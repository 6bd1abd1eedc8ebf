#pragma once
// A block's soil outlines, kept simplified, with the seam box they were simplified against and
// where they lie against the block's four sides (what the neighbours ask of it).
#include <polyclipping/clipper.hpp>

#include "terrain/OutlineBuffer.h"
#include "terrain/SideSoil.h"
#include "terrain/SimplificationUtility.h"

class BlockOutlines {
public:
    // Replaces the outlines by the simplified `inPolygons` (only read). False when they came out
    // as they were against the same bounds: the same points in the same cyclic order, since the
    // clipper starts an outline wherever it likes.
    bool Replace(const ClipperLib::Paths& inPolygons, const SimplificationUtility::Bounds& bounds);
    // Puts back outlines kept earlier (a copy of this block's); false when they are the ones held.
    bool Restore(const BlockOutlines& kept);
    // The next Replace counts as a change, whatever it brings.
    void Forget() { _known = false; }

    const ClipperLib::Paths& Polygons() const { return _polygons.Paths(); }
    const SimplificationUtility::Bounds& GetBounds() const { return _bounds; }
    const SideSoil& Sides() const { return _sides; }

private:
    void Assign(const ClipperLib::Paths& from, std::size_t count);

    OutlineBuffer _polygons; // keeps its paths' memory when a block has fewer outlines for a while
    SimplificationUtility::Bounds _bounds{};
    SideSoil _sides;
    bool _known = false; // _polygons came from a Replace since the last Forget
};
