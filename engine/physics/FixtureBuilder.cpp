/*
 * Places a collider's circles, boxes and chains in the frame of the body that carries them and
 * creates the fixtures there. Each Add method maps its points with ToHost, checks the result as
 * Box2D will see it, and ends in Create, or in a warning when the shape cannot be held. The node's
 * pose and scale are read once, in the constructor, so a builder serves one build and the host
 * must already be in place.
 */
#include "engine/physics/FixtureBuilder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneNode.h"

namespace engine {

namespace {

constexpr float kMinDistanceSquared = b2_linearSlop * b2_linearSlop;

// The chain being handed to Box2D, which copies it: one buffer for every chain (the physics runs
// on the main thread only), so that carving the soil, which builds chains every frame, does not
// allocate for them.
std::vector<b2Vec2> chainScratch;

bool IsFinite(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D asserts that consecutive chain points are farther apart than its linear slop; the test
// is made on the points as Box2D receives them, after the node's transform.
void DropClosePoints(std::vector<b2Vec2>& points, bool loop) {
    std::size_t kept = 0;
    for (const b2Vec2& p : points) {
        if (!IsFinite(p))
            continue;
        // Compacts in place: kept never passes the reading position, so no point is overwritten
        // before it is read.
        if (kept > 0 && b2DistanceSquared(points[kept - 1], p) <= kMinDistanceSquared)
            continue;
        points[kept++] = p;
    }
    points.resize(kept);
    if (loop)
        while (points.size() > 1 && b2DistanceSquared(points.back(), points.front()) <= kMinDistanceSquared)
            points.pop_back();
}

// A ghost vertex beside its end point would give the end segment's neighbour no direction.
b2Vec2 GhostOrStraightOn(const b2Vec2* ghost, const b2Vec2& end, const b2Vec2& inner) {
    if (ghost && IsFinite(*ghost) && b2DistanceSquared(*ghost, end) > kMinDistanceSquared)
        return *ghost;
    // Mirrors the inner point through the end: with the end at (2, 0) and the inner point at (1,
    // 0) the ghost lies at (3, 0), in line with the segment.
    return end + (end - inner);
}

} // namespace

FixtureBuilder::FixtureBuilder(b2Body& host, const Collider2D& collider, std::vector<b2Fixture*>& out)
    : _host(host), _collider(collider), _out(out), _nodePosition(collider.Node().Position()),
      _nodeRotation(collider.Node().Rotation()), _nodeScale(collider.Node().LossyScale()) {}

// Only the turn within the plane counts: a quarter turn about z gives pi/2, while a tilt about the
// x axis gives 0. The result lies between -pi and pi.
float FixtureBuilder::PlanarAngle(Quat rotation) {
    Vec3 x = rotation * Vec3{1, 0, 0};
    return std::atan2(x.y, x.x);
}

void FixtureBuilder::FilterBits(int layer, std::uint16_t& category, std::uint16_t& mask) {
    if (layer < 0 || layer >= Layers::kMaxLayers)
        layer = 0;
    // Layer 3 gives category 0x0008. The mask is that layer's row of the collision matrix.
    category = static_cast<std::uint16_t>(1u << layer);
    mask = Layers::CollisionMask(layer);
}

// Box2D bodies have no scale, so it is worked into the points here, offset included. With offset
// (1, 0), scale 2, and node and host both unrotated at (10, 0), the point (0.5, 0) lies at x = 13
// in the world and at x = 3 in the host's frame.
Vec2 FixtureBuilder::ToHost(Vec2 colliderPoint) const {
    Vec2 local = colliderPoint + _collider.offset;
    Vec3 world = _nodePosition + _nodeRotation * Vec3::Scale(_nodeScale, Vec3(local.x, local.y, 0.0f));
    b2Vec2 inHost = b2MulT(_host.GetTransform(), b2Vec2(world.x, world.y));
    return {inHost.x, inHost.y};
}

void FixtureBuilder::Warn(const char* what) const {
    Log::Warning(std::string(_collider.TypeName()) + " on \"" + _collider.Node().Name() + "\": " + what,
                 &_collider);
}

void FixtureBuilder::Create(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    // Box2D asserts on a negative density; a value that is not a number would poison the mass.
    auto valid = [](float v, float fallback) { return std::isfinite(v) && v >= 0.0f ? v : fallback; };
    def.density = valid(_collider.density, 0.0f);
    def.friction = valid(_collider.friction, 0.0f);
    def.restitution = valid(_collider.restitution, 0.0f);
    def.isSensor = _collider.isTrigger;
    FilterBits(_collider.Node().Layer(), def.filter.categoryBits, def.filter.maskBits);
    // ColliderOf in the tracker and in the world reads this pointer back, so the collider must
    // outlive its fixtures.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&_collider);
    // CreateFixture clones the shape, which is why the callers can pass one from their stack.
    _out.push_back(_host.CreateFixture(&def));
}

void FixtureBuilder::AddCircle(Vec2 center, float radius) {
    // A circle cannot become an ellipse, so the larger axis wins and mirroring is ignored: scale
    // (2, -3) turns radius 0.5 into 1.5.
    const float scale = std::max(std::fabs(_nodeScale.x), std::fabs(_nodeScale.y));
    b2CircleShape circle;
    Vec2 c = ToHost(center);
    circle.m_p.Set(c.x, c.y);
    circle.m_radius = radius * scale;
    // Written as a negated comparison so that zero, negative and not-a-number radii all end here.
    if (!c.IsFinite() || !std::isfinite(circle.m_radius) || !(circle.m_radius > 0.0f)) {
        Warn("circle with a radius or position that is not a positive number, left out");
        return;
    }
    Create(circle);
}

void FixtureBuilder::AddBox(Vec2 center, Vec2 size) {
    const Vec2 h = size * 0.5f;
    const Vec2 local[4] = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                           center + Vec2{-h.x, h.y}};
    b2Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = ToHost(local[i]);
        corners[i].Set(p.x, p.y);
    }
    // Box2D's hull welds points closer than half its slop and asserts on a hull without area (a
    // box flattened by its node's scale).
    const float minSide = 2.0f * b2_linearSlop;
    // Corner 2 needs no test of its own: the mapping keeps parallels, so it follows from the other
    // three.
    const bool finite = IsFinite(corners[0]) && IsFinite(corners[1]) && IsFinite(corners[3]);
    const b2Vec2 side1 = corners[1] - corners[0], side2 = corners[3] - corners[0];
    // A tilted node can flatten the box into long but nearly parallel sides, which pass the length
    // tests; the cross product, the area they span, catches that case.
    if (!finite || !(side1.Length() > minSide) || !(side2.Length() > minSide) ||
        !(std::fabs(b2Cross(side1, side2)) > kMinDistanceSquared)) {
        Warn("box thinner than the physics can hold (or not a number), left out");
        return;
    }
    b2PolygonShape box;
    box.Set(corners, 4);
    Create(box);
}

bool FixtureBuilder::HostPoints(const Vec2* points, std::size_t count, bool loop,
                                std::vector<b2Vec2>& out) const {
    out.clear();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 p = ToHost(points[i]);
        out.emplace_back(p.x, p.y);
    }
    DropClosePoints(out, loop);
    if (out.size() >= (loop ? 3u : 2u))
        return true;
    if (count > 0)
        Warn(loop ? "loop of fewer than three distinct points, left out"
                  : "chain of fewer than two distinct points, left out");
    return false;
}

void FixtureBuilder::AddChain(const Vec2* points, std::size_t count, const Vec2* ghostPrev,
                              const Vec2* ghostNext, bool twoSided) {
    std::vector<b2Vec2>& chain = chainScratch;
    if (!HostPoints(points, count, false, chain))
        return;
    // Ghosts arrive in the collider's space and must be mapped like the points before they are
    // compared with the ends. At least two points remain after HostPoints, so both ends have an
    // inner neighbour.
    auto ghost = [&](const Vec2* given, const b2Vec2& end, const b2Vec2& inner) {
        b2Vec2 g;
        if (given) {
            const Vec2 p = ToHost(*given);
            g.Set(p.x, p.y);
        }
        return GhostOrStraightOn(given ? &g : nullptr, end, inner);
    };
    const std::size_t n = chain.size();
    const b2Vec2 prev = ghost(ghostPrev, chain[0], chain[1]);
    const b2Vec2 next = ghost(ghostNext, chain[n - 1], chain[n - 2]);
    {
        b2ChainShape shape;
        shape.CreateChain(chain.data(), static_cast<int32>(n), prev, next);
        Create(shape);
    }
    if (twoSided) {
        // The ghosts trade places with the direction: A, B, C between P and N becomes C, B, A
        // between N and P. The first chain has been copied by now, so the shared buffer can be
        // reversed.
        std::reverse(chain.begin(), chain.end());
        b2ChainShape shape;
        shape.CreateChain(chain.data(), static_cast<int32>(n), next, prev);
        Create(shape);
    }
}

void FixtureBuilder::AddLoop(const Vec2* points, std::size_t count) {
    std::vector<b2Vec2>& loop = chainScratch;
    if (!HostPoints(points, count, true, loop))
        return;
    b2ChainShape shape;
    shape.CreateLoop(loop.data(), static_cast<int32>(loop.size()));
    Create(shape);
}

} // namespace engine
