#pragma once
// The area of the soil that outlines hold under the non-zero rule, measured straight from the
// winding numbers: in each band between two corners' heights, the stretches where the edges wind
// around a point count. The clipper's own unions can misread outlines that touch themselves or
// each other at corners (its plain union dropped an island, its strictly simple one turned a
// notch of soil into a hole), so this is the measure to check a front face against.
//
// Bands end at crossings of edges too, so any outlines are measured exactly (but for the rounding
// of doubles). The work grows with the number of bands times the edges spanning each, so the
// sweep rises across the outlines' short way: a long sliver lying on its side is swept along its
// length, few edges wide, not across it with nearly all of them in every band. Working memory is
// shared by every call and only grows: main thread only.
#include <vector>

#include <polyclipping/clipper.hpp>

class NonZeroArea {
public:
    // Twice the area, in square fixed-point units.
    static double Twice(const ClipperLib::Paths& outlines);

private:
    struct Edge {
        double x0, y0, x1, y1; // y0 < y1
        int winding;           // +1 upward, -1 downward
    };
    struct Crossing {
        double x;
        int winding;
        std::size_t edge;
    };

    static bool SweepsAcross(const ClipperLib::Paths& outlines);
    static void AddCrossingHeight(const Edge& e, const Edge& f);

    static std::vector<Edge> _edges;
    static std::vector<double> _heights;
    static std::vector<Crossing> _crossings;
    static std::vector<std::size_t> _active; // edges spanning the band, by index
};
