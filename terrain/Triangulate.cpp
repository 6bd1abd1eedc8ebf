#include "terrain/Triangulate.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "terrain/NonZeroArea.h"

std::vector<Triangulate::Node> Triangulate::_nodes;
std::vector<Triangulate::Ring> Triangulate::_rings;
std::vector<std::uint64_t> Triangulate::_places;
std::vector<int> Triangulate::_special;
std::vector<int> Triangulate::_pending;
std::vector<Triangulate::Node> Triangulate::_saved;
std::int64_t Triangulate::_twiceCut = 0;
std::int64_t Triangulate::_twiceAllowed = 0;
bool Triangulate::_anyCovered = false;
std::vector<int> Triangulate::_firstCut;
std::vector<std::pair<std::int64_t, std::pair<int, int>>> Triangulate::_bridges;
CellGrid Triangulate::_outlineGrid;
CellGrid Triangulate::_edgeGrid;
std::vector<std::pair<Triangulate::Corner, Triangulate::Corner>> Triangulate::_edges;
std::vector<std::uint32_t> Triangulate::_seen;
std::uint32_t Triangulate::_visit = 0;
std::vector<Triangulate::Node> Triangulate::_original;
std::vector<Triangulate::Corner> Triangulate::_corners;
ClipperLib::Paths Triangulate::_region;
std::vector<int> Triangulate::_kept;
std::vector<std::pair<std::pair<ClipperLib::cInt, ClipperLib::cInt>, int>> Triangulate::_lookup;
std::vector<int> Triangulate::_regionIndex;
ClipperLib::Path Triangulate::_added;

namespace {

bool SamePlace(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    return ax == bx && ay == by;
}

} // namespace

// Twice the signed area of (a, b, c): positive when c lies left of a -> b. Coordinates are taken
// relative to the first corner, so within a block the products stay far inside 64 bits.
std::int64_t Triangulate::Orient(const Node& a, const Node& b, const Node& c) {
    return Orient(a, b, c.x, c.y);
}

std::int64_t Triangulate::Orient(const Node& a, const Node& b, std::int64_t x, std::int64_t y) {
    return Orient(a.x, a.y, b.x, b.y, x, y);
}

std::int64_t Triangulate::Orient(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                                 std::int64_t x, std::int64_t y) {
    return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
}

int Triangulate::AddNode(std::int64_t x, std::int64_t y, int index) {
    Node node;
    node.x = x;
    node.y = y;
    node.index = index;
    _nodes.push_back(node);
    return static_cast<int>(_nodes.size()) - 1;
}

void Triangulate::Execute(const ClipperLib::Paths& outlines, std::vector<int>& triangles) {
    _added.clear();
    const std::size_t first = triangles.size();
    const bool exact = TriangulateOutlines(outlines, triangles);
    // Outlines that touch can wind around a part of the soil twice, where their area counts it
    // twice, and an outline taken as drawn by another may not be: only their winding tells what
    // the soil is.
    if (exact && !_anyCovered && !OutlinesTouch())
        return;
    double tolerance = 0;
    for (const Ring& ring : _rings)
        tolerance += double(kSlack * ring.length);
    const double twiceSoil = NonZeroArea::Twice(outlines);
    const double firstMiss = std::abs(TwiceArea(triangles, first) - twiceSoil);
    if (firstMiss <= tolerance)
        return;
    // The ears missed the soil somewhere: the outlines cross themselves, or touch in ways the
    // joins do not untangle. The clipper can give the same soil as strictly simple outlines, with
    // the crossing points as corners of their own; when their cut comes closer, it is kept.
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(outlines, ClipperLib::ptSubject, true);
    _region.clear();
    clipper.Execute(ClipperLib::ctUnion, _region, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    _kept.assign(triangles.begin() + static_cast<std::ptrdiff_t>(first), triangles.end());
    triangles.resize(first);
    TriangulateOutlines(_region, triangles);
    if (std::abs(TwiceArea(triangles, first) - twiceSoil) >= firstMiss) {
        triangles.resize(first);
        triangles.insert(triangles.end(), _kept.begin(), _kept.end());
        return;
    }
    NumberRegionCorners(outlines, first, triangles);
}

bool Triangulate::TriangulateOutlines(const ClipperLib::Paths& outlines, std::vector<int>& triangles) {
    BuildRings(outlines);
    TurnLoneHoles();
    MarkCoveredOuters();
    AssignHoles();
    _original = _nodes;
    bool exact = true;
    for (std::size_t r = 0; r < _rings.size(); ++r)
        if (_rings[r].twiceArea > 0 && !_rings[r].covered)
            exact = TriangulateOuter(static_cast<int>(r), triangles) && exact;
    return exact;
}

bool Triangulate::OutlinesTouch() {
    // Two corners of the outlines as they came at one place.
    _places.clear();
    for (const Ring& ring : _rings) {
        int n = ring.first;
        do {
            _places.push_back(Place(_original[n]));
            n = _original[n].next;
        } while (n != ring.first);
    }
    std::sort(_places.begin(), _places.end());
    return std::adjacent_find(_places.begin(), _places.end()) != _places.end();
}

double Triangulate::TwiceArea(const std::vector<int>& triangles, std::size_t first) {
    // The triangles are clockwise: their area counts when it is negative.
    double twice = 0;
    for (std::size_t i = first; i + 2 < triangles.size(); i += 3) {
        const Corner& a = _corners[static_cast<std::size_t>(triangles[i])];
        const Corner& b = _corners[static_cast<std::size_t>(triangles[i + 1])];
        const Corner& c = _corners[static_cast<std::size_t>(triangles[i + 2])];
        twice -= double((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return twice;
}

void Triangulate::NumberRegionCorners(const ClipperLib::Paths& outlines, std::size_t first,
                                      std::vector<int>& triangles) {
    // The triangles number the strictly simple outlines' corners: each becomes the caller's
    // corner at the same place, or, where there is none (a crossing point), an added corner.
    _lookup.clear();
    int index = 0;
    for (const ClipperLib::Path& path : outlines)
        for (const ClipperLib::IntPoint& p : path)
            _lookup.push_back({{p.X, p.Y}, index++});
    std::sort(_lookup.begin(), _lookup.end());
    const int given = index;
    _regionIndex.clear();
    for (const ClipperLib::Path& path : _region)
        for (const ClipperLib::IntPoint& p : path) {
            const std::pair<ClipperLib::cInt, ClipperLib::cInt> place{p.X, p.Y};
            const auto at = std::lower_bound(_lookup.begin(), _lookup.end(), std::make_pair(place, -1));
            if (at != _lookup.end() && at->first == place) {
                _regionIndex.push_back(at->second);
                continue;
            }
            _regionIndex.push_back(given + static_cast<int>(_added.size()));
            _added.push_back(p);
        }
    for (std::size_t i = first; i < triangles.size(); ++i)
        triangles[i] = _regionIndex[static_cast<std::size_t>(triangles[i])];
}

void Triangulate::BuildRings(const ClipperLib::Paths& outlines) {
    _nodes.clear();
    _rings.clear();
    _corners.clear();
    if (outlines.empty() || outlines[0].empty())
        return;
    const ClipperLib::IntPoint origin = outlines[0][0];
    int index = 0;
    _corners.clear();
    for (const ClipperLib::Path& path : outlines) {
        const int first = static_cast<int>(_nodes.size());
        for (const ClipperLib::IntPoint& p : path) {
            const std::int64_t x = p.X - origin.X, y = p.Y - origin.Y;
            _corners.push_back({x, y});
            // A corner repeated right after itself adds no edge.
            const bool repeat =
                static_cast<int>(_nodes.size()) > first && SamePlace(_nodes.back().x, _nodes.back().y, x, y);
            if (!repeat)
                AddNode(x, y, index);
            ++index;
        }
        while (static_cast<int>(_nodes.size()) - first > 1 &&
               SamePlace(_nodes.back().x, _nodes.back().y, _nodes[first].x, _nodes[first].y)) {
            _nodes.pop_back();
        }
        const int count = static_cast<int>(_nodes.size()) - first;
        Ring ring;
        for (int i = 0; i < count; ++i) {
            Node& node = _nodes[first + i];
            node.prev = first + (i + count - 1) % count;
            node.next = first + (i + 1) % count;
            const Node& next = _nodes[node.next];
            ring.twiceArea += node.x * next.y - next.x * node.y;
            ring.length += Span(node, next);
        }
        // An outline no wider than the clipper's rounding (a sliver its rounding left, which may
        // cross itself) holds no soil worth a triangle, and a fan over its crossing would cover
        // soil that is not there.
        if (count < 3 || std::abs(ring.twiceArea) <= kSlack * ring.length) {
            // No soil: its corners stay unlinked and unused.
            _nodes.resize(first);
            continue;
        }
        ring.first = first;
        _rings.push_back(ring);
    }
}

void Triangulate::TurnLoneHoles() {
    // A ring that runs clockwise with no outer outline around it holds soil under the non-zero
    // rule (the clipper cuts the next clip from it as soil): it is drawn as an outer outline.
    for (Ring& hole : _rings) {
        if (hole.twiceArea >= 0)
            continue;
        bool enclosed = false;
        for (const Ring& outer : _rings)
            if (outer.twiceArea > 0 && InsideRing(hole, outer)) {
                enclosed = true;
                break;
            }
        if (enclosed)
            continue;
        int n = hole.first;
        do {
            Node& node = _nodes[n];
            std::swap(node.prev, node.next);
            n = node.prev; // the old next
        } while (n != hole.first);
        hole.twiceArea = -hole.twiceArea;
    }
}

void Triangulate::MarkCoveredOuters() {
    // Outer outlines nest only through holes: an island lies in a hole of the outline around it.
    // One whose nearest ring around it is an outer outline (the clipper's rounding can leave such
    // a speck) is soil twice over under the non-zero rule, and is already drawn by that outline.
    int outers = 0;
    for (const Ring& ring : _rings)
        outers += ring.twiceArea > 0 ? 1 : 0;
    _anyCovered = false;
    if (outers < 2)
        return;
    for (Ring& island : _rings) {
        if (island.twiceArea <= 0)
            continue;
        const Ring* nearest = nullptr;
        for (const Ring& ring : _rings) {
            if (&ring == &island || std::abs(ring.twiceArea) <= island.twiceArea)
                continue;
            if (nearest != nullptr && std::abs(ring.twiceArea) >= std::abs(nearest->twiceArea))
                continue;
            if (WhollyInsideRing(island, ring))
                nearest = &ring;
        }
        island.covered = nearest != nullptr && nearest->twiceArea > 0;
        _anyCovered = _anyCovered || island.covered;
    }
}

void Triangulate::AssignHoles() {
    // A hole belongs to the smallest outer outline around it: an island inside a hole is an outer
    // outline of its own, and the holes inside the island are its holes, not the big outline's.
    int outers = 0, lastOuter = -1;
    for (std::size_t r = 0; r < _rings.size(); ++r)
        if (_rings[r].twiceArea > 0) {
            ++outers;
            lastOuter = static_cast<int>(r);
        }
    for (Ring& hole : _rings) {
        if (hole.twiceArea > 0)
            continue;
        if (outers == 1) {
            hole.outer = lastOuter;
            continue;
        }
        std::int64_t best = 0;
        for (std::size_t r = 0; r < _rings.size(); ++r) {
            const Ring& outer = _rings[r];
            if (outer.twiceArea <= 0 || (hole.outer >= 0 && outer.twiceArea >= best))
                continue;
            if (!InsideRing(hole, outer))
                continue;
            hole.outer = static_cast<int>(r);
            best = outer.twiceArea;
        }
    }
}

Triangulate::RingPlace Triangulate::PlaceOnRing(const Node& q, const Ring& ring, std::int64_t slack) {
    // Crossings of the ray to +x from `q`, unless `q` lies on one of the ring's edges (or within
    // `slack` units of one).
    bool inside = false;
    int e = ring.first;
    do {
        const Node& a = _nodes[e];
        const Node& b = _nodes[a.next];
        const std::int64_t o = Orient(a, b, q);
        if (std::abs(o) <= slack * Span(a, b) && q.x >= std::min(a.x, b.x) - slack &&
            q.x <= std::max(a.x, b.x) + slack && q.y >= std::min(a.y, b.y) - slack &&
            q.y <= std::max(a.y, b.y) + slack)
            return RingPlace::OnRing;
        if ((a.y > q.y) != (b.y > q.y) && ((b.y > a.y) ? o > 0 : o < 0))
            inside = !inside;
        e = a.next;
    } while (e != ring.first);
    return inside ? RingPlace::Inside : RingPlace::Outside;
}

bool Triangulate::WhollyInsideRing(const Ring& inner, const Ring& ring) {
    // Every corner of `inner` lies inside `ring` or on it, and one at least inside: two rings
    // that the clipper's rounding lets overlap by a unit along a shared side are not nested. A
    // corner the rounding put a unit beyond an edge of `ring` counts as on it.
    bool anyInside = false;
    int corner = inner.first;
    do {
        const Node& q = _nodes[corner];
        const RingPlace place = PlaceOnRing(q, ring, kSlack);
        if (place == RingPlace::Outside)
            return false;
        anyInside = anyInside || place == RingPlace::Inside;
        corner = q.next;
    } while (corner != inner.first);
    return anyInside;
}

bool Triangulate::InsideRing(const Ring& hole, const Ring& ring) {
    // The first corner of the hole that does not lie on the outline decides; one the rounding put
    // a unit beside it does not. A hole that touches the outline at every corner counts as inside
    // (it can lie nowhere else).
    int corner = hole.first;
    do {
        const Node& q = _nodes[corner];
        const RingPlace place = PlaceOnRing(q, ring, kSlack);
        if (place != RingPlace::OnRing)
            return place == RingPlace::Inside;
        corner = q.next;
    } while (corner != hole.first);
    return true;
}

bool Triangulate::TriangulateOuter(int outer, std::vector<int>& triangles) {
    // Holes are joined one by one; one that cannot yet see the outline (other holes in the way)
    // waits for the next round.
    for (std::size_t h = 0; h < _rings.size(); ++h) {
        Ring& hole = _rings[h];
        if (hole.outer == outer && !hole.merged && JoinAlongSharedEdge(outer, static_cast<int>(h)))
            hole.merged = true;
    }
    // A round in which no hole found a bridge among its shortest few lets each remaining hole try
    // many more: the corners nearest to it can all lie behind other holes or a slit.
    std::size_t candidates = kBridgeCandidates;
    bool progress = false;
    for (const Ring& hole : _rings)
        progress = progress || (hole.outer == outer && !hole.merged);
    if (progress)
        IndexJoins(outer);
    while (progress) {
        progress = false;
        bool waiting = false;
        for (std::size_t h = 0; h < _rings.size(); ++h) {
            Ring& hole = _rings[h];
            if (hole.outer != outer || hole.merged)
                continue;
            if (BridgeHole(static_cast<int>(h), candidates)) {
                hole.merged = true;
                progress = true;
            } else {
                waiting = true;
            }
        }
        if (progress || !waiting || candidates == kLastRoundCandidates)
            candidates = kBridgeCandidates;
        else {
            candidates = kLastRoundCandidates;
            progress = true;
        }
    }
    // A hole that found no way to the outline is drawn over as soil.
    bool joined = true;
    for (const Ring& hole : _rings)
        joined = joined && (hole.outer != outer || hole.merged);
    // The ear test looks only at the corners that can spoil an ear, which is complete for an
    // outline that does not cross itself. The triangles' area tells when one does (the clipper's
    // rounding, or the simplification dropping a corner of a sliver): the outline is then cut
    // again with every edge looked at for every ear, and the closer of the two cuts is kept.
    std::int64_t expected = 0, length = 0;
    for (const Ring& ring : _rings)
        if (&ring == &_rings[outer] || ring.outer == outer) {
            expected += ring.twiceArea;
            length += ring.length;
        }
    const std::size_t first = triangles.size();
    _saved = _nodes;
    const int start = _rings[outer].first;
    const std::int64_t tolerance = 4 * kSlack * length;
    // No cut may draw more than the outline holds: an ear that would pass that is not soil.
    _twiceAllowed = expected + tolerance;
    _twiceCut = 0;
    MarkSpecialNodes(start);
    CutEars(start, triangles, false);
    // Exact: as close as the clipper's rounding lets the soil be read (2 units along the outline).
    const std::int64_t exact = 2 * kSlack * length;
    const std::int64_t firstMiss = std::abs(_twiceCut - expected);
    if (firstMiss <= tolerance)
        return joined && firstMiss <= exact;
    // The second cut looks at every edge for every ear, which is quadratic in the corners per
    // turn; beyond a block's usual outlines, triangles over air are dropped from the first.
    int corners = 0;
    for (int n = start; corners <= kEveryEdgeLimit; n = _saved[n].next) { // the outline before the cut
        ++corners;
        if (_saved[n].next == start)
            break;
    }
    if (corners > kEveryEdgeLimit) {
        DropTrianglesOverAir(first, triangles);
        return false;
    }
    _firstCut.assign(triangles.begin() + static_cast<std::ptrdiff_t>(first), triangles.end());
    _nodes = _saved;
    triangles.resize(first);
    _twiceCut = 0;
    MarkSpecialNodes(start);
    CutEars(start, triangles, true);
    const std::int64_t secondMiss = std::abs(_twiceCut - expected);
    if (secondMiss > firstMiss) {
        triangles.resize(first);
        triangles.insert(triangles.end(), _firstCut.begin(), _firstCut.end());
    }
    if (std::min(firstMiss, secondMiss) <= tolerance)
        return joined && std::min(firstMiss, secondMiss) <= exact;
    DropTrianglesOverAir(first, triangles);
    return false;
}

void Triangulate::DropTrianglesOverAir(std::size_t first, std::vector<int>& triangles) {
    // Neither cut drew the soil: where outlines touch themselves and each other along ears' sides,
    // or cross, an ear can be taken that holds a hole or the air. Every triangle whose middle is
    // not soil goes; leaving a sliver out is better than drawing soil where there is none.
    std::size_t kept = first;
    for (std::size_t i = first; i + 2 < triangles.size(); i += 3) {
        const Corner& a = _corners[static_cast<std::size_t>(triangles[i])];
        const Corner& b = _corners[static_cast<std::size_t>(triangles[i + 1])];
        const Corner& c = _corners[static_cast<std::size_t>(triangles[i + 2])];
        if (!IsSoil(a.x + b.x + c.x, a.y + b.y + c.y, 3))
            continue;
        for (int k = 0; k < 3; ++k)
            triangles[kept++] = triangles[i + static_cast<std::size_t>(k)];
    }
    triangles.resize(kept);
}

bool Triangulate::IsSoil(std::int64_t x, std::int64_t y, std::int64_t scale) {
    // The winding number of (x, y) / scale around all outlines as they came: soil where it is not
    // 0 (the non-zero rule). A point on an outline counts as air.
    int winding = 0;
    for (const Ring& ring : _rings) {
        int e = ring.first;
        do {
            const Node& u = _original[e];
            const Node& v = _original[u.next];
            const std::int64_t ux = u.x * scale, uy = u.y * scale, vx = v.x * scale, vy = v.y * scale;
            const std::int64_t o = (vx - ux) * (y - uy) - (vy - uy) * (x - ux);
            if (o == 0 && x >= std::min(ux, vx) && x <= std::max(ux, vx) && y >= std::min(uy, vy) &&
                y <= std::max(uy, vy))
                return false;
            if (uy <= y && vy > y && o > 0)
                ++winding;
            if (vy <= y && uy > y && o < 0)
                --winding;
            e = u.next;
        } while (e != ring.first);
    }
    return winding != 0;
}

bool Triangulate::BridgeHole(int hole, std::size_t candidates) {
    // The shortest segment from a corner of the hole to a corner of the outline that crosses and
    // touches nothing on its way, and leaves both corners into the soil, among the hole's
    // `candidates` shortest.
    const int holeStart = _rings[hole].first;
    // A hole that touches the outline at a corner is joined right there, when its two edges leave
    // the corner into the outline's soil and the outline's two leave it outside the hole: a bridge
    // of no length, which leaves no touching corner for the ears to trip over.
    int m = holeStart;
    do {
        const Node& q = _nodes[m];
        for (int p : _outlineGrid.Cell(_outlineGrid.Column(q.x), _outlineGrid.Row(q.y)))
            if (SamePlace(_nodes[p].x, _nodes[p].y, q.x, q.y) && JoinsAtCorner(p, m)) {
                JoinHole(p, m);
                return true;
            }
        m = q.next;
    } while (m != holeStart);
    // Usually the shortest will do; only when it does not are the others listed.
    for (std::size_t listed : {std::size_t{1}, candidates}) {
        ShortestBridges(hole, listed);
        for (std::size_t i = listed == 1 ? 0 : 1; i < _bridges.size(); ++i) {
            const auto& [from, to] = _bridges[i].second;
            if (!IsBridge(from, to))
                continue;
            JoinHole(to, from);
            return true;
        }
    }
    return false;
}

void Triangulate::ShortestBridges(int hole, std::size_t candidates) {
    // The `candidates` shortest pairs of a hole corner and an outline corner, shortest first (ties
    // by node), found by looking at the outline's corners in squares of cells around each hole
    // corner, ever wider, until no cell farther out can hold a shorter pair.
    _bridges.clear();
    const std::int64_t cell = _outlineGrid.CellSize();
    const int side = _outlineGrid.Side();
    const int holeStart = _rings[hole].first;
    int m = holeStart;
    do {
        const Node& q = _nodes[m];
        const int column = _outlineGrid.Column(q.x), row = _outlineGrid.Row(q.y);
        for (int r = 0; r < side; ++r) {
            const std::int64_t nearest = (r - 1) * cell; // no nearer than this to a cell r away
            if (_bridges.size() == candidates && r > 0 && nearest * nearest > _bridges.front().first)
                break;
            for (int c = column - r; c <= column + r; ++c)
                for (int w = row - r; w <= row + r; ++w) {
                    if (c < 0 || w < 0 || c >= side || w >= side ||
                        (std::abs(c - column) != r && std::abs(w - row) != r))
                        continue;
                    for (int p : _outlineGrid.Cell(c, w)) {
                        const std::int64_t dx = _nodes[p].x - q.x, dy = _nodes[p].y - q.y;
                        if (dx == 0 && dy == 0)
                            continue;
                        const std::pair<std::int64_t, std::pair<int, int>> pair{dx * dx + dy * dy, {m, p}};
                        if (_bridges.size() < candidates) {
                            _bridges.push_back(pair);
                            std::push_heap(_bridges.begin(), _bridges.end());
                        } else if (pair < _bridges.front()) {
                            std::pop_heap(_bridges.begin(), _bridges.end());
                            _bridges.back() = pair;
                            std::push_heap(_bridges.begin(), _bridges.end());
                        }
                    }
                }
        }
        m = q.next;
    } while (m != holeStart);
    std::sort_heap(_bridges.begin(), _bridges.end());
}

void Triangulate::IndexJoins(int outer) {
    // The outline's corners (the ends a bridge may reach) and the edges of the outline and of its
    // holes not yet joined (what a bridge must not cross), in grids over the outline's box.
    const Ring& ring = _rings[outer];
    std::int64_t minX = _nodes[ring.first].x, maxX = minX, minY = _nodes[ring.first].y, maxY = minY;
    std::size_t corners = 0;
    ForEachObstacleEdge(outer, [&](const Node& u, const Node&) {
        minX = std::min(minX, u.x);
        maxX = std::max(maxX, u.x);
        minY = std::min(minY, u.y);
        maxY = std::max(maxY, u.y);
        ++corners;
    });
    // About sixteen corners a cell (smaller cells cost more to fill than they save), and a single
    // cell for a few holes.
    int side = 1;
    while (corners > kOneCellLimit && side < kGridSideLimit && 16 * side * side < static_cast<int>(corners))
        ++side;
    _outlineGrid.Reset(minX, minY, maxX, maxY, side);
    _edgeGrid.Reset(minX, minY, maxX, maxY, side);
    _edges.clear();
    int n = ring.first;
    do {
        _outlineGrid.Add(n, _nodes[n].x, _nodes[n].y, _nodes[n].x, _nodes[n].y);
        n = _nodes[n].next;
    } while (n != ring.first);
    ForEachObstacleEdge(outer, [&](const Node& u, const Node& v) { AddEdge(u, v); });
    _seen.assign(_edges.size(), 0);
    _visit = 0;
}

void Triangulate::AddEdge(const Node& u, const Node& v) {
    _edgeGrid.Add(static_cast<int>(_edges.size()), u.x, u.y, v.x, v.y);
    _edges.push_back({{u.x, u.y}, {v.x, v.y}});
}

void Triangulate::JoinHole(int to, int from) {
    // The hole's corners become the outline's, and the bridge's two sides edges to keep clear of.
    int n = from;
    do {
        _outlineGrid.Add(n, _nodes[n].x, _nodes[n].y, _nodes[n].x, _nodes[n].y);
        n = _nodes[n].next;
    } while (n != from);
    Splice(to, from);
    for (int copy : {static_cast<int>(_nodes.size()) - 2, static_cast<int>(_nodes.size()) - 1})
        _outlineGrid.Add(copy, _nodes[copy].x, _nodes[copy].y, _nodes[copy].x, _nodes[copy].y);
    AddEdge(_nodes[to], _nodes[from]);
    AddEdge(_nodes[from], _nodes[to]);
    _seen.resize(_edges.size(), 0);
}

template <class Visit>
void Triangulate::ForEachEdgeNear(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                                  Visit&& visit) {
    // Each edge in the cells the box overlaps, once.
    if (++_visit == 0) {
        std::fill(_seen.begin(), _seen.end(), 0);
        _visit = 1;
    }
    _edgeGrid.ForEachIn(x0, y0, x1, y1, [&](int id) {
        std::uint32_t& seen = _seen[static_cast<std::size_t>(id)];
        if (seen == _visit)
            return;
        seen = _visit;
        const auto& [u, v] = _edges[static_cast<std::size_t>(id)];
        visit(u, v);
    });
}

bool Triangulate::JoinAlongSharedEdge(int outer, int hole) {
    // A hole with an edge that the outline runs along the other way (a notch the clipper returned
    // as a hole against its outline) is joined by taking both edges away: the outline then runs
    // around the notch.
    const int holeStart = _rings[hole].first;
    int m = holeStart;
    do {
        const int mNext = _nodes[m].next;
        int p = _rings[outer].first;
        do {
            const int pNext = _nodes[p].next;
            if (SamePlace(_nodes[p].x, _nodes[p].y, _nodes[mNext].x, _nodes[mNext].y) &&
                SamePlace(_nodes[pNext].x, _nodes[pNext].y, _nodes[m].x, _nodes[m].y)) {
                // p -> pNext runs along mNext -> m backwards: p goes on as mNext did, m as pNext did.
                const int afterHole = _nodes[mNext].next, afterOuter = _nodes[pNext].next;
                _nodes[p].next = afterHole;
                _nodes[afterHole].prev = p;
                _nodes[m].next = afterOuter;
                _nodes[afterOuter].prev = m;
                _nodes[mNext].prev = _nodes[mNext].next = -1;
                _nodes[pNext].prev = _nodes[pNext].next = -1;
                _rings[outer].first = p;
                return true;
            }
            p = pNext;
        } while (p != _rings[outer].first);
        m = mNext;
    } while (m != holeStart);
    return false;
}

bool Triangulate::JoinsAtCorner(int outerNode, int holeNode) {
    const Node& p = _nodes[outerNode];
    const Node& m = _nodes[holeNode];
    const Node &mPrev = _nodes[m.prev], &mNext = _nodes[m.next], &pPrev = _nodes[p.prev],
               &pNext = _nodes[p.next];
    return InCone(outerNode, mPrev.x, mPrev.y) && InCone(outerNode, mNext.x, mNext.y) &&
           InCone(holeNode, pPrev.x, pPrev.y) && InCone(holeNode, pNext.x, pNext.y);
}

bool Triangulate::IsBridge(int from, int to) {
    const Node& m = _nodes[from];
    const Node& p = _nodes[to];
    return InCone(from, p.x, p.y) && InCone(to, m.x, m.y) && !CrossesAnyEdge(from, to) &&
           LeavesIntoSoil(m, p.x - m.x, p.y - m.y) && LeavesIntoSoil(p, m.x - p.x, m.y - p.y);
}

template <class Visit> void Triangulate::ForEachObstacleEdge(int outer, Visit&& visit) {
    // The edges of the outline (with the holes joined so far) and of its holes not yet joined.
    for (std::size_t r = 0; r < _rings.size(); ++r) {
        const Ring& ring = _rings[r];
        if (static_cast<int>(r) != outer && (ring.outer != outer || ring.merged))
            continue;
        int e = ring.first;
        do {
            const Node& u = _nodes[e];
            visit(u, _nodes[u.next]);
            e = u.next;
        } while (e != ring.first);
    }
}

bool Triangulate::LeavesIntoSoil(const Node& at, std::int64_t dx, std::int64_t dy) {
    // Another outline may touch this corner, or run through it: the corner's own cone is then not
    // all soil (a hole touching the outline at a corner cuts a wedge of air out of it). Around
    // the corner every edge there is a ray, and the soil lies left of each edge: the direction
    // leaves into soil when the nearest ray clockwise from it leaves the corner.
    std::int64_t bestX = 0, bestY = 0;
    int bestGroup = 3;
    bool bestLeaves = false, along = false;
    auto consider = [&](std::int64_t rx, std::int64_t ry, bool leaves) {
        if (rx == 0 && ry == 0)
            return;
        const std::int64_t cross = dx * ry - dy * rx, dot = dx * rx + dy * ry;
        if (cross == 0 && dot > 0)
            along = true;
        // Clockwise from the direction: first the rays less than half a turn away, then the one
        // straight back, then the rest; within a group the one farther counter-clockwise first.
        const int group = cross < 0 ? 0 : cross == 0 ? 1 : 2;
        if (group < bestGroup || (group == bestGroup && bestX * ry - bestY * rx > 0)) {
            bestGroup = group;
            bestX = rx;
            bestY = ry;
            bestLeaves = leaves;
        }
    };
    ForEachEdgeNear(at.x, at.y, at.x, at.y, [&](const Corner& u, const Corner& v) {
        if (SamePlace(u.x, u.y, at.x, at.y)) {
            consider(v.x - u.x, v.y - u.y, true);
        } else if (SamePlace(v.x, v.y, at.x, at.y)) {
            consider(u.x - v.x, u.y - v.y, false);
        } else if (Orient(u.x, u.y, v.x, v.y, at.x, at.y) == 0 &&
                   (at.x - u.x) * (v.x - at.x) + (at.y - u.y) * (v.y - at.y) > 0) {
            consider(v.x - at.x, v.y - at.y, true); // the edge runs through the corner
            consider(u.x - at.x, u.y - at.y, false);
        }
    });
    return !along && bestGroup < 3 && bestLeaves;
}

bool Triangulate::InCone(int v, std::int64_t x, std::int64_t y) {
    // Whether the direction from corner v to (x, y) leaves v into the soil, which lies left of
    // every edge (outer outlines run counter-clockwise, holes clockwise).
    const Node& node = _nodes[v];
    const Node& u = _nodes[node.prev];
    const Node& w = _nodes[node.next];
    const std::int64_t turn = Orient(u, node, w);
    const bool leftOfIncoming = Orient(u, node, x, y) > 0;
    const bool leftOfOutgoing = Orient(node, w, x, y) > 0;
    if (turn > 0)
        return leftOfIncoming && leftOfOutgoing;
    if (turn < 0)
        return leftOfIncoming || leftOfOutgoing;
    const bool straight = (node.x - u.x) * (w.x - node.x) + (node.y - u.y) * (w.y - node.y) > 0;
    return straight && leftOfOutgoing; // a spike leaves no room
}

bool Triangulate::CrossesAnyEdge(int from, int to) {
    // Whether any edge of the outline or of its holes not yet joined meets the open segment
    // from -> to: crossing it, touching it with a corner, or running along it.
    const Node& m = _nodes[from];
    const Node& p = _nodes[to];
    const std::int64_t dx = p.x - m.x, dy = p.y - m.y, length = dx * dx + dy * dy;
    auto alongSegment = [&](const Corner& q) { return (q.x - m.x) * dx + (q.y - m.y) * dy; };
    auto meets = [&](const Corner& u, const Corner& v) {
        const std::int64_t o1 = Orient(m, p, u.x, u.y), o2 = Orient(m, p, v.x, v.y);
        if ((o1 > 0 && o2 > 0) || (o1 < 0 && o2 < 0))
            return false;
        const std::int64_t o3 = Orient(u.x, u.y, v.x, v.y, m.x, m.y),
                           o4 = Orient(u.x, u.y, v.x, v.y, p.x, p.y);
        if ((o3 > 0 && o4 > 0) || (o3 < 0 && o4 < 0))
            return false;
        if (o1 == 0 && o2 == 0) {
            const std::int64_t tu = alongSegment(u), tv = alongSegment(v);
            return std::max(tu, tv) > 0 && std::min(tu, tv) < length;
        }
        if (o1 == 0)
            return alongSegment(u) > 0 && alongSegment(u) < length;
        if (o2 == 0)
            return alongSegment(v) > 0 && alongSegment(v) < length;
        return o3 != 0 && o4 != 0; // otherwise the edge meets the segment at one of its ends
    };
    bool crosses = false;
    ForEachEdgeNear(m.x, m.y, p.x, p.y,
                    [&](const Corner& u, const Corner& v) { crosses = crosses || meets(u, v); });
    return crosses;
}

void Triangulate::Splice(int to, int from) {
    // The outline runs to -> from, around the hole back to from, then from' -> to' and on, where
    // from' and to' are second nodes at the same corners: a cut of no width along the bridge.
    const int fromCopy = AddNode(_nodes[from].x, _nodes[from].y, _nodes[from].index);
    const int toCopy = AddNode(_nodes[to].x, _nodes[to].y, _nodes[to].index);
    const int toNext = _nodes[to].next, fromPrev = _nodes[from].prev;
    _nodes[to].next = from;
    _nodes[from].prev = to;
    _nodes[fromPrev].next = fromCopy;
    _nodes[fromCopy].prev = fromPrev;
    _nodes[fromCopy].next = toCopy;
    _nodes[toCopy].prev = fromCopy;
    _nodes[toCopy].next = toNext;
    _nodes[toNext].prev = toCopy;
}

void Triangulate::MarkSpecialNodes(int start) {
    // Only a corner that is not convex, or that shares its place with another corner (the outline
    // touching itself, a bridge), can lie in an ear's triangle with an edge entering it.
    _places.clear();
    _special.clear();
    int n = start;
    do {
        Node& node = _nodes[n];
        node.special = Orient(_nodes[node.prev], node, _nodes[node.next]) <= 0;
        _places.push_back(Place(node));
        n = node.next;
    } while (n != start);
    std::sort(_places.begin(), _places.end());
    const bool touching = std::adjacent_find(_places.begin(), _places.end()) != _places.end();
    n = start;
    do {
        Node& node = _nodes[n];
        if (touching && !node.special) {
            const auto range = std::equal_range(_places.begin(), _places.end(), Place(node));
            node.special = range.second - range.first > 1;
        }
        if (node.special)
            _special.push_back(n);
        n = node.next;
    } while (n != start);
    // By x, so that an ear test looks only at the corners under its triangle's x range.
    std::sort(_special.begin(), _special.end(), [](int a, int b) { return _nodes[a].x < _nodes[b].x; });
}

void Triangulate::AddSpecial(int node) {
    _nodes[node].special = true;
    const auto at = std::upper_bound(_special.begin(), _special.end(), _nodes[node].x,
                                     [](std::int64_t x, int id) { return x < _nodes[id].x; });
    _special.insert(at, node);
}

std::uint64_t Triangulate::Place(const Node& node) {
    // Corners lie within a block of the first one, far inside 32 bits each way.
    return (static_cast<std::uint64_t>(node.x) << 32) ^ static_cast<std::uint32_t>(node.y);
}

void Triangulate::Unlink(int node, bool degenerate) {
    Node& n = _nodes[node];
    _nodes[n.prev].next = n.next;
    _nodes[n.next].prev = n.prev;
    // Cutting an ear only narrows its neighbours' corners, but removing a spike can turn one
    // around: an ear test must then look at it.
    for (int neighbour : {n.prev, n.next}) {
        if (!degenerate)
            break;
        Node& s = _nodes[neighbour];
        if (!s.special && Orient(_nodes[s.prev], s, _nodes[s.next]) <= 0)
            AddSpecial(neighbour);
    }
    n.prev = n.next = -1;
}

bool Triangulate::IsDegenerate(int node) {
    // A spike (the outline turns back on itself) or a corner on top of its neighbour: no soil.
    const Node& b = _nodes[node];
    const Node& a = _nodes[b.prev];
    const Node& c = _nodes[b.next];
    return Orient(a, b, c) == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) <= 0;
}

int Triangulate::DropDegenerate(int& count) {
    // Removes every degenerate corner in _pending and each one that a removal exposes, so that
    // every edge of the ring has soil on its left and no ear is taken from a zero-area tail.
    // Returns a live node of what is left (or -1 when nothing is).
    int alive = -1;
    while (!_pending.empty()) {
        const int n = _pending.back();
        _pending.pop_back();
        if (_nodes[n].prev < 0)
            continue;
        alive = n;
        if (count < 3 || !IsDegenerate(n))
            continue;
        const int before = _nodes[n].prev, after = _nodes[n].next;
        Unlink(n, true);
        --count;
        alive = after;
        _pending.push_back(before);
        _pending.push_back(after);
    }
    return count < 3 ? -1 : alive;
}

void Triangulate::CutEars(int start, std::vector<int>& triangles, bool everyEdge) {
    int count = 0;
    _pending.clear();
    int n = start;
    do {
        ++count;
        _pending.push_back(n);
        n = _nodes[n].next;
    } while (n != start);
    int ear = DropDegenerate(count), stop = ear;
    // Ears are taken as strictly as the outline allows: first only ears whose new edge runs
    // through no corner (a corner inside an edge of a triangle can show as a crack), then any.
    bool throughCorners = false;
    std::int64_t slack = 0;
    // Ear tests a cut may spend: an outline that keeps finding no ear (it crosses itself over and
    // over, which only arbitrary polygons make) would otherwise cost whole turns per triangle.
    // Once they are spent, the rest is cut in forced ears.
    std::int64_t budget = 8 * static_cast<std::int64_t>(count) + 256;
    while (ear >= 0 && count > 3) {
        if (budget <= 0) {
            const int forced = SmallestConvexCorner(ear);
            if (forced < 0)
                return;
            ear = CutEar(forced, count, triangles);
            continue;
        }
        --budget;
        const Node& b = _nodes[ear];
        const int a = b.prev, c = b.next;
        const std::int64_t twice = Orient(_nodes[a], b, _nodes[c]);
        if (twice > 0 && FitsTheOutline(twice) &&
            (everyEdge ? IsEarAgainstEveryEdge(ear, slack, throughCorners)
                       : IsEar(ear, slack, throughCorners))) {
            ear = stop = CutEar(ear, count, triangles);
            throughCorners = false;
            slack = 0;
            continue;
        }
        ear = c;
        if (ear != stop)
            continue;
        if (!throughCorners) {
            throughCorners = true;
            continue;
        }
        // A whole turn without an ear: only straight corners are left as tips. Dropping one puts
        // it inside an edge of a later triangle, which covers the same soil.
        int straightCorner = -1;
        n = ear;
        do {
            const Node& s = _nodes[n];
            if (Orient(_nodes[s.prev], s, _nodes[s.next]) == 0)
                straightCorner = n;
            n = s.next;
        } while (n != ear && straightCorner < 0);
        if (straightCorner >= 0) {
            ear = stop = _nodes[straightCorner].next;
            Unlink(straightCorner, false);
            --count;
            throughCorners = false;
            continue;
        }
        // Still none: the outline crosses itself, by the clipper's rounding of crossing points to
        // whole units. One more turn lets edges reach up to kSlack into an ear.
        if (slack == 0) {
            slack = kSlack;
            continue;
        }
        // An outline that crosses itself by more (simplification can make one): the smallest
        // convex corner is cut anyway, so that the rest is still drawn.
        const int forced = SmallestConvexCorner(ear);
        if (forced < 0)
            return;
        ear = stop = CutEar(forced, count, triangles);
        throughCorners = false;
        slack = 0;
    }
    if (ear < 0 || count != 3)
        return;
    const Node& b = _nodes[ear];
    const std::int64_t twice = Orient(_nodes[b.prev], b, _nodes[b.next]);
    if (twice <= 0 || !FitsTheOutline(twice))
        return;
    _twiceCut += twice;
    AppendTriangle(b.prev, b.next, ear, triangles);
}

int Triangulate::CutEar(int ear, int& count, std::vector<int>& triangles) {
    // Appends the triangle of `ear` and its neighbours, takes the ear out and drops what that
    // leaves degenerate; returns a live node to go on from (-1 when fewer than three are left).
    const Node& b = _nodes[ear];
    const int a = b.prev, c = b.next;
    _twiceCut += Orient(_nodes[a], b, _nodes[c]);
    AppendTriangle(a, c, ear, triangles);
    Unlink(ear, false);
    --count;
    _pending.push_back(c);
    _pending.push_back(a);
    return DropDegenerate(count);
}

bool Triangulate::FitsTheOutline(std::int64_t twice) {
    // The ears of an outline that does not cross itself add up to its area, so each one fits in
    // what is left of it. Where the outline crosses itself (the clipper's rounding, a sliver the
    // simplification made), what is left can hold almost nothing while a corner still looks like
    // an ear of some size: its triangle would lie over soil drawn already and over the air.
    return _twiceCut + twice <= _twiceAllowed;
}

int Triangulate::SmallestConvexCorner(int start) {
    // The convex corner of least area, when what is left of the outline can still hold it.
    int best = -1;
    std::int64_t smallest = 0;
    int n = start;
    do {
        const Node& node = _nodes[n];
        const std::int64_t twice = Orient(_nodes[node.prev], node, _nodes[node.next]);
        if (twice > 0 && (best < 0 || twice < smallest)) {
            best = n;
            smallest = twice;
        }
        n = node.next;
    } while (n != start);
    return best >= 0 && FitsTheOutline(smallest) ? best : -1;
}

void Triangulate::AppendTriangle(int a, int b, int c, std::vector<int>& triangles) {
    triangles.push_back(_nodes[a].index);
    triangles.push_back(_nodes[b].index);
    triangles.push_back(_nodes[c].index);
}

bool Triangulate::IsEar(int b, std::int64_t slack, bool throughCorners) {
    // The triangle (a, b, c) is soil when no edge of the outline enters it. An entering edge has
    // an end in the closed triangle, and the one of those farthest from a-c is not convex or
    // touches another corner: the special corners are the only ones to look at, besides the
    // edges that arrive at a and leave c. Corners up to kSlack outside count too: an outline the
    // clipper rounded may cross the ear's own edges by that much.
    const int a = _nodes[b].prev, c = _nodes[b].next;
    const Node& A = _nodes[a];
    const Node& B = _nodes[b];
    const Node& C = _nodes[c];
    if (slack == 0) {
        // An edge leaving a corner of the triangle enters it when it leaves into its angle.
        const Node& beforeA = _nodes[A.prev];
        const Node& afterC = _nodes[C.next];
        if (Orient(A, B, beforeA) > 0 && Orient(C, A, beforeA) > 0)
            return false;
        if (Orient(B, C, afterC) > 0 && Orient(C, A, afterC) > 0)
            return false;
    } else if (EntersTriangle(A.prev, a, a, b, c, slack) || EntersTriangle(c, C.next, a, b, c, slack)) {
        return false;
    }
    const std::int64_t minX = std::min({A.x, B.x, C.x}) - kSlack, maxX = std::max({A.x, B.x, C.x}) + kSlack;
    const std::int64_t minY = std::min({A.y, B.y, C.y}) - kSlack, maxY = std::max({A.y, B.y, C.y}) + kSlack;
    const std::int64_t nearAB = -kSlack * Span(A, B), nearBC = -kSlack * Span(B, C),
                       nearCA = -kSlack * Span(C, A);
    auto first = std::lower_bound(_special.begin(), _special.end(), minX,
                                  [](int id, std::int64_t x) { return _nodes[id].x < x; });
    for (auto it = first; it != _special.end() && _nodes[*it].x <= maxX; ++it) {
        const int s = *it;
        const Node& p = _nodes[s];
        if (p.prev < 0 || p.y < minY || p.y > maxY)
            continue; // cut off, or outside the triangle
        if (s == a || s == b || s == c)
            continue;
        const std::int64_t againstCA = Orient(C, A, p);
        if (Orient(A, B, p) < nearAB || Orient(B, C, p) < nearBC || againstCA < nearCA)
            continue;
        if (!throughCorners && againstCA == 0 && !SamePlace(p.x, p.y, A.x, A.y) &&
            !SamePlace(p.x, p.y, C.x, C.y) && (p.x - A.x) * (C.x - p.x) + (p.y - A.y) * (C.y - p.y) >= 0)
            return false;
        if (EntersTriangle(p.prev, s, a, b, c, slack) || EntersTriangle(s, p.next, a, b, c, slack))
            return false;
    }
    return true;
}

bool Triangulate::IsEarAgainstEveryEdge(int b, std::int64_t slack, bool throughCorners) {
    // Every edge but the ear's own two, and every corner on the new edge c-a.
    const int a = _nodes[b].prev, c = _nodes[b].next;
    const Node& A = _nodes[a];
    const Node& C = _nodes[c];
    for (int u = c; u != a; u = _nodes[u].next) {
        const Node& p = _nodes[u];
        if (EntersTriangle(u, p.next, a, b, c, slack))
            return false;
        if (throughCorners || u == c || Orient(C, A, p) != 0 || SamePlace(p.x, p.y, A.x, A.y) ||
            SamePlace(p.x, p.y, C.x, C.y))
            continue;
        if ((p.x - A.x) * (C.x - p.x) + (p.y - A.y) * (C.y - p.y) >= 0)
            return false;
    }
    return true;
}

std::int64_t Triangulate::Span(const Node& a, const Node& b) {
    // The longer side of the box around a-b: an orientation against the line a-b that is larger
    // than k times this puts a point at least about k units from the line.
    return std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool Triangulate::EntersTriangle(int u, int v, int a, int b, int c, std::int64_t slack) {
    // Whether the closed segment u-v meets the open triangle (a, b, c), counter-clockwise: it does
    // unless one of the triangle's edges or the segment's own line keeps them apart. With a slack,
    // a segment that reaches no farther than about that many units into the triangle stays out.
    const Node& U = _nodes[u];
    const Node& V = _nodes[v];
    const Node* corners[3] = {&_nodes[a], &_nodes[b], &_nodes[c]};
    for (int i = 0; i < 3; ++i) {
        const Node& e1 = *corners[i];
        const Node& e2 = *corners[(i + 1) % 3];
        const std::int64_t inside = slack * Span(e1, e2);
        if (Orient(e1, e2, U) <= inside && Orient(e1, e2, V) <= inside)
            return false;
    }
    if (SamePlace(U.x, U.y, V.x, V.y))
        return true;
    const std::int64_t across = slack * Span(U, V);
    const std::int64_t oa = Orient(U, V, *corners[0]), ob = Orient(U, V, *corners[1]),
                       oc = Orient(U, V, *corners[2]);
    const bool allLeft = oa >= -across && ob >= -across && oc >= -across;
    const bool allRight = oa <= across && ob <= across && oc <= across;
    return !(allLeft || allRight);
}
