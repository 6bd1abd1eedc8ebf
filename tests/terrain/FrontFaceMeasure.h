#pragma once
// What a block mesh's front face draws: its triangles' area, whether two of them overlap, and how
// many corners of one lie inside an edge of another (where a rasteriser can leave a crack).
#include <array>
#include <cmath>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "GeometryTestUtil.h"
#include "engine/render/Mesh.h"

struct FrontFace {
    double area = 0; // square world units
    std::size_t triangles = 0;
    bool overlap = false;
    std::size_t cornersInsideEdges = 0; // a triangle's corner inside another's edge
};

namespace FrontFaceDetail {

// A mesh corner back in fixed-point units: the float of a fixed-point coordinate over 100000
// holds it to far better than half a unit, so rounding recovers it exactly.
struct Point {
    double x, y;
};
inline Point Fixed(const engine::Vec3& v) {
    return {std::round(double(v.x) * 1e5), std::round(double(v.y) * 1e5)};
}

inline bool InsideEdge(const Point& p, const Point& a, const Point& b) {
    if (Orient2(a, b, p) != 0)
        return false;
    const double along = (p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y);
    return along > 0 && along < (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}

} // namespace FrontFaceDetail

// `countCorners`: also count corners inside other triangles' edges (quadratic in the triangles).
inline FrontFace MeasureFrontFace(const engine::Mesh& mesh, bool countCorners = true) {
    using FrontFaceDetail::Point;
    std::vector<std::array<Point, 3>> front;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (!(mesh.normals[a] == engine::Vec3(0, 0, -1)))
            continue;
        front.push_back({FrontFaceDetail::Fixed(mesh.vertices[a]), FrontFaceDetail::Fixed(mesh.vertices[b]),
                         FrontFaceDetail::Fixed(mesh.vertices[c])});
    }
    FrontFace face;
    face.triangles = front.size();
    for (std::size_t i = 0; i < front.size(); ++i) {
        face.area += std::abs(Orient2(front[i][0], front[i][1], front[i][2])) / 2e10;
        const Point s[3] = {front[i][0], front[i][1], front[i][2]};
        for (std::size_t j = i + 1; j < front.size() && !face.overlap; ++j) {
            const Point t[3] = {front[j][0], front[j][1], front[j][2]};
            face.overlap = TrianglesOverlap(s, t);
        }
        if (!countCorners)
            continue;
        for (std::size_t j = 0; j < front.size(); ++j)
            for (int k = 0; k < 3 && j != i; ++k)
                for (const Point& corner : s)
                    if (FrontFaceDetail::InsideEdge(corner, front[j][k], front[j][(k + 1) % 3]))
                        ++face.cornersInsideEdges;
    }
    return face;
}

// The soil that outlines hold under the non-zero rule (the clipper's own reading of them), in
// square world units: for simple outlines, outer ones counter-clockwise, holes clockwise, it is
// their signed area.
inline double NonZeroSoilArea(const ClipperLib::Paths& outlines) {
    ClipperLib::Paths region;
    ClipperLib::SimplifyPolygons(outlines, region, ClipperLib::pftNonZero);
    double area = 0;
    for (const auto& p : region)
        area += ClipperLib::Area(p);
    return area / 1e10;
}
