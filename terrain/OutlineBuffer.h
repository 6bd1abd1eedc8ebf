#pragma once
// Outlines written again and again without returning memory: clearing keeps every path's storage
// aside, and the next paths are made from it. A block's outlines are kept so: a block carved into
// three pieces, restored whole at a level's start and carved again, takes no new memory for them
// (a path that outgrows its storage grows once and keeps it).
#include <cstddef>
#include <vector>

#include <polyclipping/clipper.hpp>

class OutlineBuffer {
public:
    void Reserve(std::size_t paths, std::size_t pointsPerPath);
    void Clear();
    // A new empty path at the end.
    ClipperLib::Path& Add();
    void DropLast();

    const ClipperLib::Paths& Paths() const { return _paths; }
    std::size_t Count() const { return _paths.size(); }

private:
    ClipperLib::Paths _paths;
    std::vector<ClipperLib::Path> _spare;
};
