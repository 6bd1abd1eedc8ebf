#include "terrain/Triangulate.h"

namespace {

// The ear clipper's "removed" flags, reused by every call (rebuilds never overlap).
std::vector<char> removedBuffer;

} // namespace

bool Triangulate::TriangleIsClockwise(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C) {
    return (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) <= 0.0f;
}

bool Triangulate::TriangleContainsPoint(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C, engine::Vec2 P) {
    const float d1 = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
    const float d2 = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
    const float d3 = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
    return (d1 > 0.0f && d2 > 0.0f && d3 > 0.0f) || (d1 < 0.0f && d2 < 0.0f && d3 < 0.0f);
}

bool Triangulate::IsEar(const engine::Vec3* vertices, int begin, int end, const std::vector<char>& removed, int a,
                        int b, int c) {
    const engine::Vec2 A = vertices[a].XY(), B = vertices[b].XY(), C = vertices[c].XY();
    if (!TriangleIsClockwise(A, B, C)) return false;
    for (int i = begin; i < end; ++i) {
        if (i == a || i == b || i == c || removed[i - begin]) continue;
        if (TriangleContainsPoint(A, B, C, vertices[i].XY())) return false;
    }
    return true;
}

int Triangulate::Next(int c, int begin, int end, const std::vector<char>& removed) {
    const int count = end - begin;
    int next = c;
    for (int step = 0; step < count; ++step) {
        next = next + 1 == end ? begin : next + 1;
        if (!removed[next - begin]) return next;
    }
    return next;
}

void Triangulate::Execute(const engine::Vec3* vertices, int begin, int end, std::vector<int>& triangles) {
    const int count = end - begin;
    if (count == 3) {
        triangles.insert(triangles.end(), {begin, begin + 1, begin + 2});
        return;
    }
    if (count < 3) return;

    std::vector<char>& removed = removedBuffer;
    removed.assign(static_cast<std::size_t>(count), 0);
    int remaining = count;
    int a = begin, b = begin + 1, c = begin + 2;
    // A bounded number of passes: an outline with no ears left (wrong orientation, degenerate) is
    // left partly triangulated instead of looping forever.
    for (int pass = 0; pass < 3 * count + 1; ++pass) {
        if (IsEar(vertices, begin, end, removed, a, b, c)) {
            triangles.insert(triangles.end(), {a, b, c});
            if (remaining == 3) return;
            removed[b - begin] = 1;
            --remaining;
            b = c;
            c = Next(c, begin, end, removed);
        } else {
            a = b;
            b = c;
            c = Next(c, begin, end, removed);
        }
    }
}
