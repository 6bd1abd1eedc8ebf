#pragma once
// Internal to the physics world: turns the shapes a collider describes in its own space into
// Box2D fixtures on the body that carries it. Every shape is checked on the way in; a shape that
// Box2D would assert on or mishandle (not a number, zero size, chain points closer than Box2D's
// linear slop, too few points) is cleaned or skipped with a warning, never handed over.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Vec2;

namespace engine {

class Collider2D;
class SceneNode;

class FixtureBuilder {
public:
    // Fixtures land on `host` and are appended to `out`.
    FixtureBuilder(b2Body& host, const Collider2D& collider, std::vector<b2Fixture*>& out);

    void AddCircle(Vec2 center, float radius);
    void AddBox(Vec2 center, Vec2 size);
    // An open chain that collides on the right of its walking direction. Missing ghost vertices
    // continue the end segments straight on. `twoSided` adds the reversed chain, so both sides
    // collide.
    void AddChain(const Vec2* points, std::size_t count, const Vec2* ghostPrev, const Vec2* ghostNext,
                  bool twoSided);
    // A closed chain that collides on the right of its walking direction.
    void AddLoop(const Vec2* points, std::size_t count);

    // The angle (radians) by which a rotation turns the x axis within the xy plane.
    static float PlanarAngle(Quat rotation);
    // The collision filter of a collider on node layer `layer` (layers beyond the 16 that the
    // filter can carry collide as "Default").
    static void FilterBits(int layer, std::uint16_t& category, std::uint16_t& mask);

private:
    Vec2 ToHost(Vec2 colliderPoint) const;
    // The points in the host's frame, cleaned for Box2D; false (with a warning) when too few remain.
    bool HostPoints(const Vec2* points, std::size_t count, bool loop, std::vector<b2Vec2>& out) const;
    void Warn(const char* what) const;
    void Create(const b2Shape& shape);

    b2Body& _host;
    const Collider2D& _collider;
    std::vector<b2Fixture*>& _out;
    Vec3 _nodePosition;
    Quat _nodeRotation;
    Vec3 _nodeScale;
};

} // namespace engine
