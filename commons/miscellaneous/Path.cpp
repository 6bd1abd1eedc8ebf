/*
 * Measures a polyline once when it is set, then answers fraction queries by walking the stored
 * segment lengths. Set fills the points, lengths and total together, and Get relies on those three
 * agreeing.
 */
#include "commons/miscellaneous/Path.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"

namespace Thornvale::Commons::Miscellaneous {

using engine::Vec3;

void Path::Set(std::span<const Vec3> points) {
    if (points.size() < 2) {
        engine::Log::Warning("Not enough points in path, cannot create path.");
        return;
    }
    m_points.assign(points.begin(), points.end());
    m_distances.resize(m_points.size() - 1);
    _length = 0.0f;
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        m_distances[i] = Vec3::Distance(m_points[i], m_points[i + 1]);
        _length += m_distances[i];
    }
}

Vec3 Path::operator[](int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_points.size()) {
        engine::Log::Warning("Trying to access a point outside the array.");
        throw std::out_of_range("Path index " + std::to_string(index) + " outside 0.." +
                                std::to_string(m_points.size()));
    }
    return m_points[static_cast<std::size_t>(index)];
}

Vec3 Path::Get(float t) const {
    if (m_distances.empty())
        return Vec3::Zero();
    float d = engine::Clamp01(t) * _length;
    std::size_t i = 0;
    // With segments of 3 and 1, t = 0.875 gives d = 3.5; the first segment is subtracted and 0.5
    // is left, the middle of the second. The index bound keeps rounding in the total from walking
    // past the last segment.
    while (d > m_distances[i] && i + 1 < m_distances.size()) {
        d -= m_distances[i];
        ++i;
    }
    // A segment of length 0 (repeated point) is sampled at its start instead of dividing by 0.
    const float fraction = m_distances[i] > 0.0f ? engine::Clamp01(d / m_distances[i]) : 0.0f;
    return Vec3::Lerp(m_points[i], m_points[i + 1], fraction);
}

} // namespace Thornvale::Commons::Miscellaneous
