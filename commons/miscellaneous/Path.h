#pragma once
// A polyline of 3D points sampled by the fraction of its length (not the polygon path of the
// clipping library, which shares the name).
#include <span>
#include <vector>

#include "engine/math/Vec3.h"

namespace Thornvale::Commons::Miscellaneous {

class Path {
public:
    Path() = default;
    explicit Path(std::span<const engine::Vec3> points) { Set(points); }

    // Keeps a copy of the points. Fewer than two points are refused with a warning and the path
    // stays as it was.
    void Set(std::span<const engine::Vec3> points);

    // Point `index`; an index outside the points logs a warning and throws std::out_of_range.
    engine::Vec3 operator[](int index) const;

    // The point at fraction t (limited to 0..1) of the length. An empty path gives (0, 0, 0).
    engine::Vec3 Get(float t) const;

    float Length() const { return _length; }

private:
    float _length = 0.0f;
    std::vector<engine::Vec3> m_points;
    std::vector<float> m_distances; // length of each segment, one fewer than the points
};

} // namespace Thornvale::Commons::Miscellaneous
