#include "terrain/NonZeroArea.h"

#include <algorithm>
#include <cmath>

std::vector<NonZeroArea::Edge> NonZeroArea::_edges;
std::vector<double> NonZeroArea::_heights;
std::vector<NonZeroArea::Crossing> NonZeroArea::_crossings;
std::vector<std::size_t> NonZeroArea::_active;

void NonZeroArea::AddCrossingHeight(const Edge& e, const Edge& f) {
    const double low = std::max(e.y0, f.y0), high = std::min(e.y1, f.y1);
    if (low >= high || std::max(e.x0, e.x1) < std::min(f.x0, f.x1) ||
        std::max(f.x0, f.x1) < std::min(e.x0, e.x1))
        return;
    auto x = [](const Edge& g, double y) { return g.x0 + (g.x1 - g.x0) * (y - g.y0) / (g.y1 - g.y0); };
    const double atLow = x(e, low) - x(f, low), atHigh = x(e, high) - x(f, high);
    if ((atLow < 0 && atHigh > 0) || (atLow > 0 && atHigh < 0))
        _heights.push_back(low + (high - low) * atLow / (atLow - atHigh));
}

bool NonZeroArea::SweepsAcross(const ClipperLib::Paths& outlines) {
    double lowX = 0, highX = 0, lowY = 0, highY = 0, alongX = 0, alongY = 0;
    bool first = true;
    for (const ClipperLib::Path& path : outlines)
        for (std::size_t i = 0; i < path.size(); ++i) {
            const ClipperLib::IntPoint& a = path[i];
            const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
            if (first)
                lowX = highX = double(a.X), lowY = highY = double(a.Y), first = false;
            lowX = std::min(lowX, double(a.X)), highX = std::max(highX, double(a.X));
            lowY = std::min(lowY, double(a.Y)), highY = std::max(highY, double(a.Y));
            alongX += std::abs(double(b.X) - double(a.X));
            alongY += std::abs(double(b.Y) - double(a.Y));
        }
    // A band holds on average the edges' total rise over the outlines' height.
    return alongX * (highY - lowY) < alongY * (highX - lowX);
}

double NonZeroArea::Twice(const ClipperLib::Paths& outlines) {
    _edges.clear();
    _heights.clear();
    // Swapping the axes mirrors the outlines: every winding number changes sign, the soil stays.
    const bool across = SweepsAcross(outlines);
    for (const ClipperLib::Path& path : outlines) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const ClipperLib::IntPoint& a = path[i];
            const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
            const double ax = double(across ? a.Y : a.X), ay = double(across ? a.X : a.Y);
            const double bx = double(across ? b.Y : b.X), by = double(across ? b.X : b.Y);
            _heights.push_back(ay);
            if (ay == by)
                continue; // adds no width anywhere
            if (ay < by)
                _edges.push_back({ax, ay, bx, by, 1});
            else
                _edges.push_back({bx, by, ax, ay, -1});
        }
    }
    // Bands also end where two edges cross, so that within one the edges keep their order. By
    // their lower ends, an edge meets only those that start below its upper end.
    std::sort(_edges.begin(), _edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    for (std::size_t i = 0; i < _edges.size(); ++i)
        for (std::size_t j = i + 1; j < _edges.size() && _edges[j].y0 < _edges[i].y1; ++j)
            AddCrossingHeight(_edges[i], _edges[j]);
    std::sort(_heights.begin(), _heights.end());
    _heights.erase(std::unique(_heights.begin(), _heights.end()), _heights.end());
    double twice = 0;
    std::size_t next = 0; // the first edge not yet reached by the bands
    _active.clear();
    for (std::size_t band = 0; band + 1 < _heights.size(); ++band) {
        const double low = _heights[band], high = _heights[band + 1], middle = (low + high) / 2;
        // Every edge spans whole bands (bands end at every corner's height): its width across
        // the band is its width at the middle, and so is the soil's.
        // The edges spanning the band keep the order of the band below, which changes only at
        // crossings and ends: sorting by insertion moves each edge a few places at most.
        while (next < _edges.size() && _edges[next].y0 <= low)
            _active.push_back(next++);
        std::erase_if(_active, [&](std::size_t e) { return _edges[e].y1 <= low; });
        _crossings.clear();
        for (std::size_t id : _active) {
            const Edge& e = _edges[id];
            _crossings.push_back({e.x0 + (e.x1 - e.x0) * (middle - e.y0) / (e.y1 - e.y0), e.winding, id});
        }
        for (std::size_t i = 1; i < _crossings.size(); ++i)
            for (std::size_t j = i; j > 0 && _crossings[j].x < _crossings[j - 1].x; --j)
                std::swap(_crossings[j], _crossings[j - 1]);
        for (std::size_t i = 0; i < _crossings.size(); ++i)
            _active[i] = _crossings[i].edge;
        int winding = 0;
        double width = 0;
        for (std::size_t i = 0; i + 1 < _crossings.size(); ++i) {
            winding += _crossings[i].winding;
            if (winding != 0)
                width += _crossings[i + 1].x - _crossings[i].x;
        }
        twice += 2 * width * (high - low);
    }
    return twice;
}
