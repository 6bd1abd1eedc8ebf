#pragma once
// The scene's 2D physics world, on Box2D. It owns the simulation; Body2D, the colliders and
// ConstantForce2D enter it when they are enabled and leave it when they are disabled.
//
// One Step, in this order: moves of nodes made by code are carried to their bodies (teleports),
// constant forces are applied, the world steps, every moving body's node takes the body's pose,
// and then the contact reports of the step are delivered: contact-begins and trigger-enters in
// the order the simulation found them, then one contact-persist per touching collider pair. The
// reports run after the simulation has finished its step, so handlers may create, disable or
// destroy bodies and colliders.
//
// Nothing here depends on pointer values: the simulation sees bodies and fixtures in the order
// they were created, so the same scene built the same way gives bit-identical results.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"

class b2World;
class b2Body;

namespace engine {

class Scene;
class SceneNode;
class Body2D;
class Collider2D;
class ConstantForce2D;
class ContactTracker;

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(Scene& scene);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // One fixed step of `dt` seconds (a step of zero, negative or NaN length does nothing).
    void Step(float dt);
    // A node that carries physics objects was moved or turned by code: its bodies follow at the
    // next step or query.
    void NodeMoved(SceneNode& node);
    void NodeLayerChanged(SceneNode& node);

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    // Whether time-of-impact sub-stepping runs at all. With it on, every dynamic body is kept
    // from tunnelling through static colliders and bodies marked `continuous` also through other
    // moving bodies; with it off no body gets that protection (cheaper).
    bool ContinuousPhysics() const;
    void SetContinuousPhysics(bool enabled);
    // Solver iterations per step; more is stiffer and slower. Defaults 8 and 3.
    int VelocityIterations() const { return _velocityIterations; }
    int PositionIterations() const { return _positionIterations; }
    void SetIterations(int velocityIterations, int positionIterations);

    // The collider with the lowest creation number among those on a layer of `layerMask` (bit
    // i = layer i) whose shape overlaps the circle; triggers count. Null when none does.
    Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask);
    // Replaces the contents of `out` with every such collider, each once, in creation order;
    // returns how many.
    std::size_t OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask,
                                 std::vector<Collider2D*>& out);

    // Carries pending node moves to the bodies; runs before every step and query, and may be
    // called by code that has just moved many colliders (while a scene is built, for example) so
    // that the next step does not carry them.
    void Flush();

    // Bodies in the simulation, including the static ones made for colliders without a Body2D (a
    // static Body2D counts once, however many Box2D bodies carry its colliders).
    std::size_t BodyCount() const;

private:
    friend class Body2D;
    friend class Collider2D;
    friend class ConstantForce2D;

    // --- called by the components as they enter and leave the simulation ---
    void AddBody(Body2D& body);
    void RemoveBody(Body2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // The collider's shape changed: its fixtures are built anew on the same body.
    void RebuildCollider(Collider2D& collider);
    void AddConstantForce(ConstantForce2D& force);
    void RemoveConstantForce(ConstantForce2D& force);
    void QueueMove(Body2D& body);

    // --- internals ---
    static constexpr int kShardColliders = 48;
    std::size_t _shardCount = 0; // bodies that only carry a static body's colliders
    Body2D* ResolveBody(const Collider2D& collider) const;
    void AttachCollider(Collider2D& collider);
    b2Body* HostFor(Body2D& body);
    void ReleaseHost(Body2D& body, const b2Body* host);
    void DetachCollider(Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void ClaimColliders(SceneNode& node, Body2D& body);
    void ApplyMass(Body2D& body);
    void Teleport(Body2D& body);
    void RefreshCollider(Collider2D& collider);
    void RefilterAll();
    void ApplyConstantForces();
    void StartMoves(float dt);
    void FinishMoves();
    void SyncPosesFromBodies();
    template <class Callback> void QueryCircle(Vec2 center, float radius, Callback&& callback);

    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactTracker> _contacts;
    int _velocityIterations = 8;
    int _positionIterations = 3;
    int _nextColliderId = 1;
    std::uint64_t _layersVersion = 0;
    std::uint64_t _stepIndex = 0;
    std::uint64_t _queryStamp = 0;
    bool _syncingPoses = false;
    std::vector<Body2D*> _movingBodies; // dynamic and kinematic, in order of entry
    std::vector<ConstantForce2D*> _forces;
    std::vector<Body2D*> _movedBodies;
    std::vector<Collider2D*> _movedColliders;
    std::vector<Body2D*> _moves; // bodies with a MovePosition for the next step
};

} // namespace engine
