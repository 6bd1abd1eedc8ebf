#pragma once
// A list of open polylines (chains of real outline edges) stored flat, so that clearing and
// refilling it reuses its memory instead of allocating one list per chain.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vec2.h"

class EdgeChains {
public:
    std::size_t Count() const { return _ends.size(); }
    bool Empty() const { return _ends.empty(); }
    std::span<const engine::Vec2> operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : _ends[i - 1];
        return {_points.data() + begin, _ends[i] - begin};
    }
    void Clear() {
        _points.clear();
        _ends.clear();
    }

    // Building: points go to the open chain; EndChain keeps it when it has an edge.
    void Append(engine::Vec2 p) { _points.push_back(p); }
    std::size_t OpenLength() const { return _points.size() - (_ends.empty() ? 0 : _ends.back()); }
    void EndChain() {
        if (OpenLength() > 1)
            _ends.push_back(_points.size());
        else
            _points.resize(_ends.empty() ? 0 : _ends.back());
    }
    void AddChain(std::span<const engine::Vec2> chain) {
        for (engine::Vec2 p : chain)
            _points.push_back(p);
        EndChain();
    }

private:
    std::vector<engine::Vec2> _points;
    std::vector<std::size_t> _ends; // one past the last point of each chain
};
