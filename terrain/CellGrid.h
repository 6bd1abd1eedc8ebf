#pragma once
// A uniform grid of square cells over a box of fixed-point coordinates, each cell listing the ids
// of the items whose boxes overlap it: finds what lies near a point or a segment without looking
// at every item. Items and queries beyond the box fall into its border cells, so nothing is
// missed; only the cost grows. The cells keep their memory across Reset.
#include <cstdint>
#include <vector>

class CellGrid {
public:
    // Covers the box with `side` x `side` cells (at least one).
    void Reset(std::int64_t minX, std::int64_t minY, std::int64_t maxX, std::int64_t maxY, int side);
    void Add(int id, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);

    int Side() const { return _side; }
    std::int64_t CellSize() const { return _cell; }
    int Column(std::int64_t x) const { return _side == 1 ? 0 : Clamp((x - _minX) / _cell); }
    int Row(std::int64_t y) const { return _side == 1 ? 0 : Clamp((y - _minY) / _cell); }
    const std::vector<int>& Cell(int column, int row) const {
        return _cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(_side) +
                      static_cast<std::size_t>(column)];
    }

    // Every id in the cells the box overlaps; an id in several of them comes once per cell.
    template <class Visit>
    void ForEachIn(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Visit&& visit) const {
        const int c0 = Column(x0 < x1 ? x0 : x1), c1 = Column(x0 < x1 ? x1 : x0);
        const int r0 = Row(y0 < y1 ? y0 : y1), r1 = Row(y0 < y1 ? y1 : y0);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (int id : Cell(c, r))
                    visit(id);
    }

private:
    int Clamp(std::int64_t cell) const {
        return cell < 0 ? 0 : cell >= _side ? _side - 1 : static_cast<int>(cell);
    }

    std::int64_t _minX = 0, _minY = 0, _cell = 1;
    int _side = 1;
    std::vector<std::vector<int>> _cells{1};
};
