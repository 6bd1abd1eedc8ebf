#pragma once
// Keeps simplified outlines simple. The simplification drops points that lie within its tolerance
// of a shortcut between two kept ones; where the outline runs back close to itself (a thin tongue
// of soil or air), a shortcut can cut through another edge, of the same outline or of another one
// of the block, and the outline then crosses itself: its front face can no longer be drawn
// exactly. Such a shortcut is refused: the points it dropped are put back. So is every removal
// from an outline that it would turn around.
#include <span>
#include <vector>

#include <polyclipping/clipper.hpp>

class OutlineCrossings {
public:
    // `removed[k][i]` is 1 where the simplification dropped point i of outline k. Puts back the
    // points of every shortcut that meets another edge of the simplified outlines (crossing it,
    // touching it or running along it), the closing edges included, until none does.
    static void RestoreWhereCrossing(std::span<const ClipperLib::Path> outlines,
                                     std::vector<std::vector<int>>& removed);

private:
    struct Edge {
        ClipperLib::IntPoint a, b;
        int outline = 0;
        int from = 0, to = 0;  // indices of a and b in their outline
        bool shortcut = false; // points between from and to were dropped
        ClipperLib::cInt minX = 0, maxX = 0;
    };

    static void KeepTurningWay(std::span<const ClipperLib::Path> outlines,
                               std::vector<std::vector<int>>& removed);
    static void CollectEdges(std::span<const ClipperLib::Path> outlines,
                             const std::vector<std::vector<int>>& removed);
    static bool Meet(const Edge& e, const Edge& f);
    static bool Crosses(const Edge& shortcut);
    static void Restore(const Edge& shortcut, std::vector<std::vector<int>>& removed);

    // Working memory shared by every call (main thread only): the edges, by their lowest x.
    static std::vector<Edge> _edges;
};
