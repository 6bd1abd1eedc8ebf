#include "terrain/ClipPolygonBuilder.h"

#include <cmath>
#include <vector>

#include "terrain/VectorExtensions.h"

namespace {

// World-unit corners waiting for the range check; reused by every build (main thread only).
std::vector<engine::Vec2> cornerBuffer;

constexpr double kDegreesToRadians = 0.017453292;

} // namespace

engine::Vec2 ClipPolygonBuilder::PointOnCircle(engine::Vec2 centre, float radius, double degrees) {
    const float radians = static_cast<float>(degrees * kDegreesToRadians);
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

bool ClipPolygonBuilder::Polygon(std::span<const engine::Vec2> corners, ClipperLib::Path& out) {
    out.clear();
    for (engine::Vec2 corner : corners)
        if (!VectorExtensions::IsInRange(corner))
            return false;
    for (engine::Vec2 corner : corners)
        out.push_back(VectorExtensions::ToIntPoint(corner));
    return true;
}

bool ClipPolygonBuilder::Circle(engine::Vec2 centre, float radius, int segmentCount, ClipperLib::Path& out) {
    cornerBuffer.clear();
    for (int i = 0; i < segmentCount; ++i)
        cornerBuffer.push_back(PointOnCircle(centre, radius, (-360.0 / segmentCount) * i + (-90.0)));
    return Polygon(cornerBuffer, out);
}

bool ClipPolygonBuilder::Capsule(engine::Vec2 p, engine::Vec2 q, float radius, int segmentCount,
                                 float directionDegrees, ClipperLib::Path& out) {
    cornerBuffer.clear();
    if (segmentCount < 1)
        return Polygon(cornerBuffer, out); // like the circle: nothing to carve
    const int half = segmentCount / 2;
    auto angle = [&](int i) { return (directionDegrees + 270.0) + (-360.0 / segmentCount) * i; };
    // The first arc sweeps from the right of the travel direction around the back of p; the
    // second continues from the left of q around its front. Index `half` is used on both.
    for (int i = 0; i <= half; ++i)
        cornerBuffer.push_back(PointOnCircle(p, radius, angle(i)));
    for (int i = half; i <= segmentCount; ++i)
        cornerBuffer.push_back(PointOnCircle(q, radius, angle(i)));
    return Polygon(cornerBuffer, out);
}
