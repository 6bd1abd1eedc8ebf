#pragma once
// A chain of line segments through points in the node's local space (moved by `offset`).
//
// Three forms:
//   SetPoints(list)                 an open chain that collides on both sides;
//   SetPoints(points, ghosts...)    an open chain that collides on the RIGHT of its walking
//                                   direction only (the outside of a counter-clockwise outline).
//                                   The ghost vertices are the points just beyond each end, on the
//                                   neighbouring chain, so a body crossing from one chain onto the
//                                   next slides over the joint instead of catching on it; a
//                                   missing ghost continues the end segment straight on;
//   SetLoop(points)                 a closed chain that collides on the right of its walking
//                                   direction.
// The points can be replaced at any time; a collider in the simulation takes the new shape at
// once. Input the physics cannot hold is cleaned: points that are not a number are dropped with a
// warning, points closer to the previous one than the physics' linear slop are dropped, and a
// chain left with fewer than two points (three for a loop) builds no shape, with a warning (an
// empty list clears the collider silently).
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
    ENGINE_COMPONENT(EdgeCollider2D)
public:
    void SetPoints(const std::vector<Vec2>& points);
    void SetPoints(const Vec2* points, std::size_t count, std::optional<Vec2> ghostPrev,
                   std::optional<Vec2> ghostNext);
    void SetLoop(const Vec2* points, std::size_t count);
    // The points as kept after cleaning.
    const std::vector<Vec2>& Points() const { return _points; }
    std::size_t PointCount() const { return _points.size(); }
    // Room for `count` points, so that colliders handed round by a pool take chains of up to that
    // many points without growing.
    void ReservePoints(std::size_t count) { _points.reserve(count); }

private:
    enum class Form { TwoSided, OneSided, Loop };

    void BuildShapes(FixtureBuilder& builder) const override;
    void Assign(const Vec2* points, std::size_t count, Form form);
    std::optional<Vec2> CheckedGhost(std::optional<Vec2> ghost) const;

    std::vector<Vec2> _points;
    Form _form = Form::TwoSided;
    std::optional<Vec2> _ghostPrev, _ghostNext;
};

} // namespace engine
