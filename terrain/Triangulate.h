#pragma once
// Ear-clipping triangulation of one outline of a block's front face. The outline's vertices run
// clockwise (+y up); ears are cut in that orientation. Single precision throughout.
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

class Triangulate {
public:
    // Triangulates vertices[begin, end) (x and y only) and appends absolute vertex indices to
    // `triangles`. An outline that runs the other way finds no ears and yields nothing.
    static void Execute(const engine::Vec3* vertices, int begin, int end, std::vector<int>& triangles);

    static bool TriangleIsClockwise(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C);
    // Strictly inside: a corner or a point on an edge is not contained.
    static bool TriangleContainsPoint(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C, engine::Vec2 P);

private:
    static bool IsEar(const engine::Vec3* vertices, int begin, int end, const std::vector<char>& removed, int a, int b,
                      int c);
    static int Next(int c, int begin, int end, const std::vector<char>& removed);
};
