/*
 * Files item ids into square cells by bounding box. Reset sets the origin and cell size that Add's
 * lookups depend on, and drops all earlier ids.
 */
#include "terrain/CellGrid.h"

#include <algorithm>

void CellGrid::Reset(std::int64_t minX, std::int64_t minY, std::int64_t maxX, std::int64_t maxY, int side) {
    _side = std::max(side, 1);
    _minX = minX;
    _minY = minY;
    // For example, extent 100 with side 4 gives cells of 26, and 100 / 26 = 3 is the last index.
    const std::int64_t extent = std::max({maxX - minX, maxY - minY, std::int64_t{0}});
    // Cells a little larger than the box over the side, so that its far corner lies in the last.
    _cell = extent / _side + 1;
    const std::size_t count = static_cast<std::size_t>(_side) * static_cast<std::size_t>(_side);
    // Never shrinks; cells beyond count may hold stale ids, but lookups clamp to _side.
    if (_cells.size() < count)
        _cells.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        _cells[i].clear();
}

void CellGrid::Add(int id, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const int c0 = Column(std::min(x0, x1)), c1 = Column(std::max(x0, x1));
    const int r0 = Row(std::min(y0, y1)), r1 = Row(std::max(y0, y1));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            _cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(_side) +
                   static_cast<std::size_t>(c)]
                .push_back(id);
}
