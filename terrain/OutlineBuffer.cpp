/*
 * Paths move between the list in use and the spare list, so their storage survives clearing and
 * Add takes it up again.
 */
#include "terrain/OutlineBuffer.h"

void OutlineBuffer::Reserve(std::size_t paths, std::size_t pointsPerPath) {
    Clear();
    _paths.reserve(paths);
    _spare.reserve(paths);
    while (_spare.size() < paths) {
        _spare.emplace_back();
        _spare.back().reserve(pointsPerPath);
    }
}

void OutlineBuffer::Clear() {
    while (!_paths.empty())
        DropLast();
}

ClipperLib::Path& OutlineBuffer::Add() {
    if (_spare.empty()) {
        _paths.emplace_back();
    } else {
        _paths.push_back(std::move(_spare.back()));
        _spare.pop_back();
    }
    return _paths.back();
}

// Needs at least one path; clear() empties the moved path but keeps its capacity.
void OutlineBuffer::DropLast() {
    _spare.push_back(std::move(_paths.back()));
    _spare.back().clear();
    _paths.pop_back();
}
