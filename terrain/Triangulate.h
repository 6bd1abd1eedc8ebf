#pragma once
// Triangulation of a block's front face: the soil bounded by the block's outlines, as the clipper
// returns them (outer outlines counter-clockwise with +y up, holes clockwise). Outlines may touch
// themselves and each other at corners, carry collinear corners and hold holes, which may touch
// their outer outline; the triangles cover exactly the soil, never overlap and use the outlines'
// own corners, straight ones included: a corner of one triangle ends inside an edge of another
// only where no ear avoids it.
//
// Every hole is joined to the outline around it: along an edge the two share (both edges go), at
// a corner they share, or by a bridge (a cut along a segment that crosses nothing, the shortest
// found through grids of the outline's corners and edges), which leaves one outline that touches
// itself; that outline is then cut into ears, none larger than what is left of it. Where the ears
// still do not add up to the soil (outlines the clipper's rounding made cross or touch), the soil
// is cut again from the clipper's strictly simple outlines of it, which may add corners where
// edges cross, and the closer cut is kept; triangles over air are dropped: a sliver left out
// rather than air drawn as soil.
// All tests run on the fixed-point coordinates in 64-bit integers, so no rounding can make a
// corner look inside or outside an ear.
//
// Working memory is shared by every call and only grows: main thread only.
#include <cstdint>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "terrain/CellGrid.h"

class Triangulate {
public:
    // Appends the triangles of the soil bounded by `outlines` to `triangles`, three indices each,
    // clockwise with +y up (the winding a viewer in front of the soil sees). Corner i of outline k
    // has the index (corners of outlines 0 to k - 1) + i. Outlines of fewer than three corners or
    // no area add nothing. The soil is what the outlines hold under the non-zero rule, as the
    // clipper reads them: a clockwise ring with no outer outline around it is soil, and an outer
    // outline inside another with no hole between is drawn once.
    // Where the outlines cross themselves so that their own corners cannot cover the soil, the
    // triangles may use corners of their own at the crossing points: index (all the outlines'
    // corners) + i is AddedCorners()[i], valid until the next call.
    static void Execute(const ClipperLib::Paths& outlines, std::vector<int>& triangles);
    static const ClipperLib::Path& AddedCorners() { return _added; }

private:
    // How far, in fixed-point units, an outline may cross itself: the clipper rounds every crossing
    // point to whole units.
    static constexpr std::int64_t kSlack = 2;
    // Bridges tried per hole and round, shortest first; largest outline cut a second time.
    static constexpr std::size_t kBridgeCandidates = 16;
    static constexpr std::size_t kLastRoundCandidates = 1024; // when a whole round joined no hole
    static constexpr int kEveryEdgeLimit = 200;
    static constexpr int kGridSideLimit = 64;        // cells along a side of the joining grids
    static constexpr std::size_t kOneCellLimit = 64; // corners that one cell serves faster than many

    struct Node {
        std::int64_t x = 0, y = 0;
        int prev = -1, next = -1;
        int index = 0;        // the corner's index in the caller's numbering
        bool special = false; // may lie in an ear's triangle: reflex, collinear or touching
    };
    struct Ring {
        int first = -1; // a node of the ring
        std::int64_t twiceArea = 0;
        std::int64_t length = 0; // sum of its edges' Span
        int outer = -1;          // for a hole: the ring of the outline around it
        bool merged = false;
        bool covered = false; // an outer outline inside another with no hole between: drawn there
    };

    struct Corner {
        std::int64_t x = 0, y = 0; // relative to the first corner of the first outline
    };

    static bool TriangulateOutlines(const ClipperLib::Paths& outlines, std::vector<int>& triangles);
    static bool OutlinesTouch();
    static double TwiceArea(const std::vector<int>& triangles, std::size_t first);
    static void NumberRegionCorners(const ClipperLib::Paths& outlines, std::size_t first,
                                    std::vector<int>& triangles);
    static void BuildRings(const ClipperLib::Paths& outlines);
    static void TurnLoneHoles();
    static void MarkCoveredOuters();
    static void AssignHoles();
    static void DropTrianglesOverAir(std::size_t first, std::vector<int>& triangles);
    static bool IsSoil(std::int64_t x, std::int64_t y, std::int64_t scale);
    enum class RingPlace { Outside, Inside, OnRing };
    static RingPlace PlaceOnRing(const Node& q, const Ring& ring, std::int64_t slack);
    static bool InsideRing(const Ring& hole, const Ring& ring);
    static bool WhollyInsideRing(const Ring& inner, const Ring& ring);
    static bool TriangulateOuter(int outer, std::vector<int>& triangles);
    static bool BridgeHole(int hole, std::size_t candidates);
    static void ShortestBridges(int hole, std::size_t candidates);
    static void IndexJoins(int outer);
    static void JoinHole(int to, int from);
    static void AddEdge(const Node& u, const Node& v);
    static bool JoinAlongSharedEdge(int outer, int hole);
    static bool JoinsAtCorner(int outerNode, int holeNode);
    static bool IsBridge(int from, int to);
    static bool CrossesAnyEdge(int from, int to);
    static bool LeavesIntoSoil(const Node& at, std::int64_t dx, std::int64_t dy);
    template <class Visit> static void ForEachObstacleEdge(int outer, Visit&& visit);
    template <class Visit>
    static void ForEachEdgeNear(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                                Visit&& visit);
    static void Splice(int from, int to);
    static void MarkSpecialNodes(int start);
    static void AddSpecial(int node);
    static std::uint64_t Place(const Node& node);
    static void CutEars(int start, std::vector<int>& triangles, bool everyEdge);
    static bool IsDegenerate(int node);
    static bool FitsTheOutline(std::int64_t twice);
    static int SmallestConvexCorner(int start);
    static int CutEar(int ear, int& count, std::vector<int>& triangles);
    static int DropDegenerate(int& count);
    static bool IsEar(int b, std::int64_t slack, bool throughCorners);
    static bool IsEarAgainstEveryEdge(int b, std::int64_t slack, bool throughCorners);
    static bool EntersTriangle(int u, int v, int a, int b, int c, std::int64_t slack);
    static std::int64_t Span(const Node& a, const Node& b);
    static bool InCone(int v, std::int64_t x, std::int64_t y);
    static int AddNode(std::int64_t x, std::int64_t y, int index);
    static void Unlink(int node, bool degenerate);
    static void AppendTriangle(int a, int b, int c, std::vector<int>& triangles);

    static std::int64_t Orient(const Node& a, const Node& b, const Node& c);
    static std::int64_t Orient(const Node& a, const Node& b, std::int64_t x, std::int64_t y);
    static std::int64_t Orient(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                               std::int64_t x, std::int64_t y);

    static std::vector<Node> _nodes;
    static std::vector<Ring> _rings;
    static std::vector<std::uint64_t> _places; // corners' places, sorted to find touching corners
    static std::vector<int> _special;          // node ids that an ear test must look at, by x
    static std::vector<int> _pending;          // node ids to test for spikes
    static std::vector<Node> _saved;           // the nodes before an outline is cut, for a second cut
    static std::int64_t _twiceCut;             // twice the area of the triangles cut so far
    static bool _anyCovered;                   // an outer outline was taken as drawn by another
    static std::int64_t _twiceAllowed;         // what the cut may reach: the outline's area and rounding
    static std::vector<int> _firstCut;         // the first cut's triangles, while the second is tried
    static std::vector<std::pair<std::int64_t, std::pair<int, int>>> _bridges; // candidates by length
    static CellGrid _outlineGrid; // the outline's corners, while holes are joined
    static CellGrid _edgeGrid;    // the edges a bridge must not cross, by id in _edges
    static std::vector<std::pair<Corner, Corner>> _edges;
    static std::vector<std::uint32_t> _seen; // the query that last visited each edge
    static std::uint32_t _visit;
    static std::vector<Node> _original;  // the rings as they came, outer ones counter-clockwise
    static std::vector<Corner> _corners; // every corner given, in the caller's numbering
    static ClipperLib::Paths _region;    // the soil as strictly simple outlines, when the ears missed
    static std::vector<int> _kept;       // the first triangles, while the strictly simple ones are cut
    static std::vector<std::pair<std::pair<ClipperLib::cInt, ClipperLib::cInt>, int>> _lookup;
    static std::vector<int> _regionIndex; // the caller's index of each strictly simple corner
    static ClipperLib::Path _added;       // corners that the caller's outlines do not have
};
