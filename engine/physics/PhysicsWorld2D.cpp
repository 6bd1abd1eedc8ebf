/*
 * Runs a Box2D world beside the scene: nodes drive bodies when code moves them, and bodies drive
 * nodes after each step. Changes to nodes are only queued by NodeMoved; Flush applies them before
 * a step or a query. Step then adds forces, turns moves into velocities, advances the world,
 * writes poses back and delivers contacts, in that order. Each collider sits on a host, which is
 * its Body2D's body, an extra static body of it, or a body of its own, and the attach, detach and
 * rebuild methods keep that link and the mass up to date.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneNode.h"

namespace engine {

namespace {

struct PlanarPose {
    b2Vec2 position;
    float angle = 0.0f;
    bool IsFinite() const {
        return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle);
    }
};

// The plane sees only x, y and the turn within it; depth and tilt stay with the node.
PlanarPose PoseOf(const SceneNode& node) {
    const Vec3 p = node.Position();
    return {b2Vec2(p.x, p.y), FixtureBuilder::PlanarAngle(node.Rotation())};
}

// Keeps the order of the rest and does nothing when the value is absent, so RemoveBody can call it
// for a static body that was never listed as moving.
template <class T> void EraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}

float NonNegativeOr(float v, float fallback) {
    return std::isfinite(v) && v >= 0.0f ? v : fallback;
}

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Colliders on a node that is on its way out (its own or an ancestor's active flag is off, or the
// component is disabled) are not re-attached when their body leaves.
bool StaysInSimulation(const Collider2D& collider) {
    if (!collider.Enabled())
        return false;
    for (const SceneNode* n = &collider.Node(); n; n = n->Parent())
        if (!n->ActiveSelf())
            return false;
    return true;
}

} // namespace

PhysicsWorld2D::PhysicsWorld2D(Scene& /*scene*/)
    : _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), _contacts(std::make_unique<ContactTracker>()) {
    _world->SetContactListener(_contacts.get());
    // Fixtures made from now on read the current matrix, so Step needs to re-filter only after a
    // later change.
    _layersVersion = Layers::Version();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Unhooked first, so that no callback reaches the tracker or a collider while the world is
    // torn down.
    _world->SetContactListener(nullptr);
    _world.reset();
}

// --- settings ---

Vec2 PhysicsWorld2D::Gravity() const {
    const b2Vec2 g = _world->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(Vec2 gravity) {
    if (!gravity.IsFinite()) {
        Log::Warning("PhysicsWorld2D: refused a gravity that is not a number");
        return;
    }
    _world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

bool PhysicsWorld2D::ContinuousPhysics() const {
    return _world->GetContinuousPhysics();
}
void PhysicsWorld2D::SetContinuousPhysics(bool enabled) {
    _world->SetContinuousPhysics(enabled);
}

void PhysicsWorld2D::SetIterations(int velocityIterations, int positionIterations) {
    // Zero or negative counts become 1, so the solver makes at least one pass of each kind.
    _velocityIterations = std::max(1, velocityIterations);
    _positionIterations = std::max(1, positionIterations);
}

std::size_t PhysicsWorld2D::BodyCount() const {
    // The extra bodies of static Body2Ds are left out: one static body spread over three of them
    // counts as 1, not 4. Bodies made for colliders without a Body2D do count.
    return static_cast<std::size_t>(_world->GetBodyCount()) - _shardCount;
}

// --- bodies ---

void PhysicsWorld2D::AddBody(Body2D& body) {
    if (body._live.body)
        return;
    SceneNode& node = body.Node();
    PlanarPose pose = PoseOf(node);
    if (!pose.IsFinite()) {
        Log::Warning("Body2D on \"" + node.Name() +
                         "\": the node's position is not a number; the body starts at the origin",
                     &body);
        pose = {};
    }
    b2BodyDef def;
    def.type = body.type == BodyType::Static      ? b2_staticBody
               : body.type == BodyType::Kinematic ? b2_kinematicBody
                                                  : b2_dynamicBody;
    def.position = pose.position;
    def.angle = pose.angle;
    def.gravityScale = std::isfinite(body.gravityScale) ? body.gravityScale : 1.0f;
    def.linearDamping = NonNegativeOr(body.linearDamping, 0.0f);
    def.angularDamping = NonNegativeOr(body.angularDamping, 0.0f);
    def.fixedRotation = body.fixedRotation;
    def.bullet = body.continuous;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);

    body._live.world = this;
    body._live.body = _world->CreateBody(&def);
    // SyncPosesFromBodies compares with this angle to tell whether the body has turned, so it has
    // to start as the angle the body was created with.
    body._live.syncedAngle = pose.angle;
    body._live.wasAwake = true;
    node.AddTransformWatcher();
    // Static bodies stay off this list, because the step never moves them and their nodes need no
    // pose written back.
    if (body.type != BodyType::Static)
        _movingBodies.push_back(&body);
    // Colliders that entered before this body (on its node or below) move onto it.
    ClaimColliders(node, body);
    // The mass has to be set even when no collider was claimed, since attaching one is otherwise
    // what applies it.
    ApplyMass(body);
}

void PhysicsWorld2D::RemoveBody(Body2D& body) {
    if (!body._live.body)
        return;
    std::vector<Collider2D*> orphans;
    // Emptied before the body goes, so the colliders can be attached again below while this body's
    // own list is already clear.
    orphans.swap(body._live.colliders);
    for (Collider2D* c : orphans) { // their fixtures go with the body
        // Destroying the body frees these fixtures, so the pointers are forgotten rather than
        // destroyed one by one. The id and the singleShape flag stay, because EndContact still
        // reads them while the contacts are torn down.
        c->_live.fixtures.clear();
        c->_live.host = nullptr;
        c->_live.body = nullptr;
    }
    if (body._live.moveQueued)
        EraseValue(_movedBodies, &body);
    // StartMoves and FinishMoves use the body of each entry without a null test, so a removed body
    // must not stay in the list.
    if (body._live.hasMove)
        EraseValue(_moves, &body);
    EraseValue(_movingBodies, &body);
    for (const Body2D::Live::Shard& shard : body._live.shards)
        _world->DestroyBody(shard.body);
    _shardCount -= body._live.shards.size();
    _world->DestroyBody(body._live.body);
    // This must come before the orphans are attached again: ResolveBody skips a Body2D without a
    // live body and so finds the next one up instead of this one.
    body._live = Body2D::Live();
    body.Node().RemoveTransformWatcher();
    // Colliders that stay in the simulation go to the next body up, or get a static one.
    for (Collider2D* c : orphans)
        if (StaysInSimulation(*c))
            AttachCollider(*c);
}

void PhysicsWorld2D::ClaimColliders(SceneNode& node, Body2D& body) {
    for (auto& component : node.Components()) {
        auto* c = dynamic_cast<Collider2D*>(component.get());
        // Only colliders already in the world are moved; the others find the body when they enter.
        // ResolveBody has the last word, since another body may be nearer or come first on the
        // same node.
        if (c && c->_live.world && c->_live.body != &body && ResolveBody(*c) == &body) {
            DetachCollider(*c);
            AttachCollider(*c);
        }
    }
    for (auto& child : node.Children()) {
        Body2D* own = child->GetComponent<Body2D>();
        if (own && own->_live.body)
            continue; // that subtree belongs to its own body
        ClaimColliders(*child, body);
    }
}

void PhysicsWorld2D::ApplyMass(Body2D& body) {
    b2Body* b = body._live.body;
    if (!b || b->GetType() != b2_dynamicBody)
        return;
    // Recomputes the mass from the fixtures' densities and so wipes an earlier set mass; scaling
    // would otherwise build on values that were already scaled.
    b->ResetMassData();
    // A mass that is zero, negative or not finite leaves the values from the densities in force.
    if (!(body.mass > 0.0f) || !std::isfinite(body.mass))
        return;
    // A set mass keeps the colliders' centre of mass and scales their rotational inertia with it.
    b2MassData data;
    b->GetMassData(&data);
    // If the densities give mass 2 and inertia 0.5, a set mass of 6 gives scale 3 and inertia 1.5.
    // Without any mass from the colliders the scale is 0, and so is the inertia.
    const float scale = data.mass > 0.0f ? body.mass / data.mass : 0.0f;
    data.I *= scale;
    data.mass = body.mass;
    b->SetMassData(&data);
}

void PhysicsWorld2D::Teleport(Body2D& body) {
    body._live.moveQueued = false;
    b2Body* b = body._live.body;
    if (!b)
        return;
    const PlanarPose pose = PoseOf(body.Node());
    if (!pose.IsFinite()) {
        Log::Warning("Body2D on \"" + body.Node().Name() +
                         "\": refused a position that is not a number; the body stays where it was",
                     &body);
        return;
    }
    // Recorded even when the pose turns out unchanged, so that the next sync takes the node's
    // rotation as already matching and leaves its tilt alone.
    body._live.syncedAngle = pose.angle;
    // An unchanged pose returns before the wake below, so a sleeping body is not disturbed by a
    // node that was set to where it already was.
    if (pose.position == b->GetPosition() && pose.angle == b->GetAngle())
        return;
    b->SetTransform(pose.position, pose.angle);
    // The extra bodies carry the colliders of a static body, so they have to follow it.
    for (const Body2D::Live::Shard& shard : body._live.shards)
        shard.body->SetTransform(pose.position, pose.angle);
    b->SetAwake(true);
}

void PhysicsWorld2D::QueueMove(Body2D& body) {
    // Duplicates are not filtered here, and RemoveBody takes out one entry, and only while hasMove
    // is set. The caller must therefore set that flag and queue a body once per step.
    _moves.push_back(&body);
}

// --- colliders ---

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    if (collider._live.world)
        return;
    collider._live.world = this;
    // The id is given once and kept through removal and return, so a collider keeps its place in
    // the order of pairs and query results.
    if (collider._live.id == 0)
        collider._live.id = _nextColliderId++;
    collider.Node().AddTransformWatcher();
    AttachCollider(collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    if (!collider._live.world)
        return;
    // Detaching comes while the id and the world link are still in place, because the contacts
    // that end now are counted by id.
    DetachCollider(collider);
    if (collider._live.moveQueued)
        EraseValue(_movedColliders, &collider);
    collider._live.moveQueued = false;
    collider.Node().RemoveTransformWatcher();
    collider._live.world = nullptr;
}

// Finds the nearest Body2D on the node or above it. One that is not in the simulation is passed
// over, so a collider below it can belong to a body further up.
Body2D* PhysicsWorld2D::ResolveBody(const Collider2D& collider) const {
    for (const SceneNode* n = &collider.Node(); n; n = n->Parent())
        for (auto& component : n->Components())
            if (auto* b = ComponentAs<Body2D>(component.get()); b && b->_live.body)
                return b;
    return nullptr;
}

void PhysicsWorld2D::AttachCollider(Collider2D& collider) {
    auto& live = collider._live;
    live.body = ResolveBody(collider);
    if (live.body) {
        live.host = HostFor(*live.body);
    } else {
        b2BodyDef def; // static, placed at the node by BuildFixtures
        live.ownBody = _world->CreateBody(&def);
        live.host = live.ownBody;
    }
    BuildFixtures(collider);
    if (live.body) {
        // The collider remembers its index in the body's list, so that DetachCollider can take it
        // out without a search.
        live.bodySlot = live.body->_live.colliders.size();
        live.body->_live.colliders.push_back(&collider);
        // Comes after the fixtures exist, since their densities supply the mass and its centre.
        ApplyMass(*live.body);
    }
}

// Box2D finds a fixture it destroys by walking its body's list from the newest, so a static body
// carrying thousands of colliders (the terrain's chains and grass) made each removal or rebuild
// walk thousands of fixtures, and resetting a carved level took milliseconds. A static body's
// colliders are therefore spread over extra static bodies at its pose, at most kShardColliders
// each; nothing else sees the difference (static bodies never touch each other and never move
// but by teleport, which moves them all).
b2Body* PhysicsWorld2D::HostFor(Body2D& body) {
    // A static body's main body gets no fixtures; its colliders all go to the extra bodies below.
    if (body.type != BodyType::Static)
        return body._live.body;
    for (Body2D::Live::Shard& shard : body._live.shards) {
        // The first body with room is taken, so places freed by ReleaseHost are filled before
        // another body is made.
        if (shard.colliders < kShardColliders) {
            ++shard.colliders;
            return shard.body;
        }
    }
    const b2Body* main = body._live.body;
    b2BodyDef def; // static
    def.position = main->GetPosition();
    def.angle = main->GetAngle();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    // The count starts at 1 for the collider that asked. Each HostFor on a static body must be
    // matched by one ReleaseHost.
    body._live.shards.push_back({_world->CreateBody(&def), 1});
    ++_shardCount;
    return body._live.shards.back().body;
}

void PhysicsWorld2D::ReleaseHost(Body2D& body, const b2Body* host) {
    for (Body2D::Live::Shard& shard : body._live.shards) {
        if (shard.body == host) {
            // A body left without colliders stays for the next ones; RemoveBody destroys it. A
            // host that is not in the list, such as a moving body, changes nothing.
            --shard.colliders;
            return;
        }
    }
}

void PhysicsWorld2D::DetachCollider(Collider2D& collider) {
    auto& live = collider._live;
    if (!live.host)
        return;
    // A body of its own belongs to this collider alone and can go as a whole; a shared host keeps
    // its other fixtures, so there only this collider's are destroyed.
    if (live.ownBody) {
        _world->DestroyBody(live.ownBody); // its fixtures go with it
        live.ownBody = nullptr;
    } else {
        for (b2Fixture* f : live.fixtures)
            live.host->DestroyFixture(f);
        if (live.body)
            ReleaseHost(*live.body, live.host);
    }
    live.fixtures.clear();
    live.host = nullptr;
    if (Body2D* body = live.body) {
        std::vector<Collider2D*>& list = body->_live.colliders;
        // The last entry fills the gap and learns its new index: taking slot 1 out of four moves
        // the collider of slot 3 there. When the collider is itself the last, it is written onto
        // itself and then popped.
        list[live.bodySlot] = list.back();
        list[live.bodySlot]->_live.bodySlot = live.bodySlot;
        list.pop_back();
        live.body = nullptr;
        // Comes last, so that the mass is computed without the fixtures just destroyed.
        ApplyMass(*body);
    }
}

void PhysicsWorld2D::BuildFixtures(Collider2D& collider) {
    auto& live = collider._live;
    // Shapes are placed against the host's pose, so the host must be where its node is.
    const SceneNode* hostNode = &collider.Node();
    if (live.body) {
        // A move of the body that still waits for Flush is applied now; otherwise the shapes would
        // be placed against its old pose and end up displaced once it moved.
        if (live.body->_live.moveQueued)
            Teleport(*live.body);
        hostNode = &live.body->Node();
    } else if (const PlanarPose pose = PoseOf(collider.Node()); pose.IsFinite()) {
        live.ownBody->SetTransform(pose.position, pose.angle);
    } else {
        Log::Warning(std::string(collider.TypeName()) + " on \"" + collider.Node().Name() +
                         "\": the node's position is not a number; the collider takes no part",
                     &collider);
        // RefreshCollider reads this flag: once the node has a usable position again, it builds
        // the shapes even if the scale is unchanged.
        live.placed = false;
        return;
    }
    live.placed = true;
    FixtureBuilder builder(*live.host, collider, live.fixtures);
    collider.BuildShapes(builder);
    // Set only after the old fixtures are gone, so their contacts ended under the old value.
    // Changing it earlier would make the tracker count a pair's begins and ends by different
    // rules.
    live.singleShape = live.fixtures.size() == 1 && live.fixtures[0]->GetShape()->GetChildCount() == 1;

    const Vec3 p = collider.Node().Position();
    const PlanarPose host = PoseOf(*hostNode);
    // Stores where the collider sits as seen from its host. With the host at (10, 0) turned by 90
    // degrees and the collider at (10, 2), the difference (0, 2) becomes (2, 0). A collider with
    // its own body is its own host, so it always gets zero here.
    const b2Vec2 relative = b2MulT(b2Rot(host.angle), b2Vec2(p.x, p.y) - host.position);
    const Vec3 scale = collider.Node().LossyScale();
    live.placement = {{relative.x, relative.y},
                      FixtureBuilder::PlanarAngle(collider.Node().Rotation()) - host.angle,
                      {scale.x, scale.y}};
}

// Replaces the fixtures but keeps the host and the slot in the body's list, so it fits only while
// the collider stays under the same body.
void PhysicsWorld2D::RebuildCollider(Collider2D& collider) {
    auto& live = collider._live;
    if (!live.host)
        return;
    for (b2Fixture* f : live.fixtures)
        live.host->DestroyFixture(f);
    live.fixtures.clear();
    BuildFixtures(collider);
    if (live.body)
        ApplyMass(*live.body);
}

void PhysicsWorld2D::RefreshCollider(Collider2D& collider) {
    auto& live = collider._live;
    live.moveQueued = false;
    if (!live.world)
        return;
    // Re-parenting can put the collider under another body.
    if (!live.host || ResolveBody(collider) != live.body) {
        DetachCollider(collider);
        AttachCollider(collider);
        return;
    }
    const Collider2D::Placement before = live.placement;
    if (live.ownBody) {
        // Its own body simply follows the node; only a change of scale needs new shapes.
        const PlanarPose pose = PoseOf(collider.Node());
        const Vec3 scale = collider.Node().LossyScale();
        if (!pose.IsFinite()) {
            Log::Warning(std::string(collider.TypeName()) + " on \"" + collider.Node().Name() +
                             "\": refused a position that is not a number; the collider stays where it was",
                         &collider);
            return;
        }
        if (live.placed && Vec2{scale.x, scale.y} == before.scale) {
            // Setting an equal pose would only cost work in the broad phase, so it is skipped.
            if (!(pose.position == live.ownBody->GetPosition()) || pose.angle != live.ownBody->GetAngle())
                live.ownBody->SetTransform(pose.position, pose.angle);
            return;
        }
        // Reached when the scale changed or the collider was never placed; BuildFixtures moves the
        // own body to the node as well.
        RebuildCollider(collider);
        return;
    }
    // On a Body2D: new shapes only when the node moved relative to the body's node. A pose that
    // is not a number is refused (the body reports its own node).
    const PlanarPose pose = PoseOf(collider.Node());
    const PlanarPose host = PoseOf(live.body->Node());
    if (!pose.IsFinite() || !host.IsFinite()) {
        // A collider on the body's own node stays silent, because Teleport has already warned
        // about that position.
        if (&collider.Node() != &live.body->Node())
            Log::Warning(std::string(collider.TypeName()) + " on \"" + collider.Node().Name() +
                             "\": refused a position that is not a number; the collider stays where it was",
                         &collider);
        return;
    }
    const Vec3 p = collider.Node().Position();
    const b2Vec2 relative = b2MulT(b2Rot(host.angle), b2Vec2(p.x, p.y) - host.position);
    const Vec3 scale = collider.Node().LossyScale();
    const Collider2D::Placement now{{relative.x, relative.y},
                                    FixtureBuilder::PlanarAngle(collider.Node().Rotation()) - host.angle,
                                    {scale.x, scale.y}};
    // When a body and its child nodes move as one, the child keeps its place relative to the body
    // and its fixtures are left alone.
    if (!(now == before))
        RebuildCollider(collider);
}

// --- constant forces ---

void PhysicsWorld2D::AddConstantForce(ConstantForce2D& force) {
    if (force._live.inWorld)
        return;
    force._live.inWorld = true;
    _forces.push_back(&force);
}

void PhysicsWorld2D::RemoveConstantForce(ConstantForce2D& force) {
    if (!force._live.inWorld)
        return;
    force._live = ConstantForce2D::Live();
    EraseValue(_forces, &force);
}

void PhysicsWorld2D::ApplyConstantForces() {
    for (ConstantForce2D* force : _forces) {
        // The body found earlier is kept between steps and looked up again only when it is gone or
        // out of the simulation. The search covers the force's own node, not its parents.
        Body2D* body = force->_live.body.Get();
        if (!body || !body->_live.body) {
            body = force->Node().GetComponent<Body2D>();
            force->_live.body = body;
        }
        // ApplyForceToCenter is told to wake the body, so a zero force is skipped; otherwise it
        // would keep the body from ever falling asleep.
        if (!body || !body->_live.body || force->_force == Vec2{})
            continue;
        body->_live.body->ApplyForceToCenter(b2Vec2(force->_force.x, force->_force.y), true);
    }
}

// --- node changes ---

void PhysicsWorld2D::NodeMoved(SceneNode& node) {
    if (_syncingPoses)
        return; // the node is taking its body's pose, not being moved by code
    for (auto& component : node.Components()) {
        if (auto* b = ComponentAs<Body2D>(component.get())) {
            // The flag keeps a body to one entry however often its node moves before the next
            // Flush, which reads the final pose only.
            if (b->_live.body && !b->_live.moveQueued) {
                b->_live.moveQueued = true;
                _movedBodies.push_back(b);
            }
        } else if (auto* c = dynamic_cast<Collider2D*>(component.get())) {
            if (c->_live.world && !c->_live.moveQueued) {
                c->_live.moveQueued = true;
                _movedColliders.push_back(c);
            }
        }
    }
}

void PhysicsWorld2D::NodeLayerChanged(SceneNode& node) {
    b2Filter filter;
    // A collider takes its node's layer, so one filter serves every fixture on this node.
    // Colliders on child nodes follow their own layer.
    FixtureBuilder::FilterBits(node.Layer(), filter.categoryBits, filter.maskBits);
    for (auto& component : node.Components())
        if (auto* c = dynamic_cast<Collider2D*>(component.get()))
            for (b2Fixture* f : c->_live.fixtures)
                f->SetFilterData(filter);
}

void PhysicsWorld2D::RefilterAll() {
    // Taken over first, so that Step does not re-filter again until the matrix next changes.
    _layersVersion = Layers::Version();
    for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const Collider2D* c = ColliderOf(f);
            if (!c)
                continue;
            b2Filter filter;
            FixtureBuilder::FilterBits(c->Node().Layer(), filter.categoryBits, filter.maskBits);
            f->SetFilterData(filter);
        }
    }
}

void PhysicsWorld2D::Flush() {
    // With nothing queued this costs two tests, so each query can afford to call it.
    if (_movedBodies.empty() && _movedColliders.empty())
        return;
    // Bodies first: colliders are placed against their bodies' new poses.
    for (Body2D* b : _movedBodies)
        if (b->_live.moveQueued)
            Teleport(*b);
    _movedBodies.clear();
    for (Collider2D* c : _movedColliders)
        if (c->_live.moveQueued)
            RefreshCollider(*c);
    _movedColliders.clear();
}

// --- stepping ---

void PhysicsWorld2D::StartMoves(float dt) {
    // A move becomes the velocity that reaches the target in one step.
    for (Body2D* body : _moves) {
        b2Body* b = body->_live.body;
        const b2Vec2 target(body->_live.moveTarget.x, body->_live.moveTarget.y);
        const b2Vec2 v = b->GetLinearVelocity();
        // Kept for FinishMoves, because the velocity set below serves this one step only.
        body->_live.velocityBeforeMove = {v.x, v.y};
        const b2Vec2 delta = target - b->GetPosition();
        // Box2D caps the distance a body travels in one step; a longer move is a teleport.
        if (delta.Length() < 0.99f * b2_maxTranslation) {
            // With dt 0.02, a target 0.1 away needs a velocity of 5 units per second.
            b->SetLinearVelocity((1.0f / dt) * delta);
        } else {
            // The move carries a position only, so the body keeps its angle. It arrives before the
            // step and can touch things at the target within it.
            b->SetTransform(target, b->GetAngle());
            b->SetAwake(true);
        }
    }
}

void PhysicsWorld2D::FinishMoves() {
    for (Body2D* body : _moves) {
        const Vec2 v = body->_live.velocityBeforeMove;
        // The body goes on with the velocity it had before the move, and whatever the step did to
        // its velocity is dropped.
        body->_live.body->SetLinearVelocity(b2Vec2(v.x, v.y));
        body->_live.hasMove = false;
    }
    _moves.clear();
}

void PhysicsWorld2D::SyncPosesFromBodies() {
    // Writing a pose moves the node, which would otherwise come back through NodeMoved and queue
    // the body for a teleport to where it already is.
    _syncingPoses = true;
    for (Body2D* body : _movingBodies) {
        b2Body* b = body->_live.body;
        const bool awake = b->IsAwake();
        // A body that fell asleep during this step still moved in it.
        if (!awake && !body->_live.wasAwake)
            continue;
        // A body that falls asleep in this step is written once more, since its flag was still
        // true; from the next step on it is skipped until it wakes.
        body->_live.wasAwake = awake;
        SceneNode& node = body->Node();
        const b2Vec2& p = b->GetPosition();
        const float angle = b->GetAngle();
        // A body that did not turn leaves the node's rotation as it was (tilts included).
        const Quat rotation =
            angle == body->_live.syncedAngle ? node.Rotation() : Quat::AngleAxis(angle * kRad2Deg, {0, 0, 1});
        body->_live.syncedAngle = angle;
        // Depth is taken from the node, since the physics knows only x and y.
        node.SetPoseFromPhysics(Vec3(p.x, p.y, node.Position().z), rotation);
    }
    _syncingPoses = false;
}

void PhysicsWorld2D::Step(float dt) {
    // The negated comparison refuses zero, negative and not-a-number steps alike; StartMoves
    // divides by dt.
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    // Done before the world steps, so that the contacts of this step already follow the new
    // matrix.
    if (_layersVersion != Layers::Version())
        RefilterAll();
    Flush();
    ApplyConstantForces();
    StartMoves(dt);
    _contacts->SetStepping(true);
    _world->Step(dt, _velocityIterations, _positionIterations);
    _contacts->SetStepping(false);
    // Velocities are restored before any handler runs, so code reading them sees the body's own
    // and not the one borrowed for a move.
    FinishMoves();
    SyncPosesFromBodies();
    // Persists are gathered after the poses are written and delivered last, so handlers find nodes
    // at their new places and a world that is no longer locked.
    _contacts->CollectPersists(*_world, ++_stepIndex);
    _contacts->Deliver();
}

// --- queries ---

template <class Callback> void PhysicsWorld2D::QueryCircle(Vec2 center, float radius, Callback&& callback) {
    // Applies pending node moves, so a query made right after code moved something sees it there.
    Flush();
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    // The circle's centre is already in world coordinates, so it is tested with no transform of
    // its own.
    b2Transform identity;
    identity.SetIdentity();

    // The broad phase names the chain segment (child) each proxy stands for, which the world's
    // own query hides; overlap is then tested against that segment only.
    struct Visitor {
        const b2BroadPhase& broadPhase;
        const b2CircleShape& circle;
        const b2Transform& identity;
        Callback& callback;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
            b2Fixture* fixture = proxy->fixture;
            // The broad phase works with enlarged boxes and only proposes candidates; the exact
            // overlap test decides. A chain can pass once for each segment, so the callback may
            // get the same collider several times.
            if (Collider2D* c = ColliderOf(fixture);
                c && b2TestOverlap(&circle, 0, fixture->GetShape(), proxy->childIndex, identity,
                                   fixture->GetBody()->GetTransform()))
                callback(*c);
            return true;
        }
    };
    const b2BroadPhase& broadPhase = _world->GetContactManager().m_broadPhase;
    Visitor visitor{broadPhase, circle, identity, callback};
    broadPhase.Query(&visitor, box);
}

namespace {
// Radius 0 is allowed and asks what lies at a point.
bool QueryIsValid(Vec2 center, float radius) {
    if (center.IsFinite() && std::isfinite(radius) && radius >= 0.0f)
        return true;
    Log::Warning("PhysicsWorld2D: refused an overlap query with a centre or radius that is not a number");
    return false;
}
bool OnMask(const Collider2D& c, std::uint32_t mask) {
    const int layer = c.Node().Layer();
    // The range test comes before the shift, since shifting a 32-bit mask by 32 or more, or by a
    // negative number, is undefined.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}
} // namespace

Collider2D* PhysicsWorld2D::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
    if (!QueryIsValid(center, radius))
        return nullptr;
    Collider2D* best = nullptr;
    QueryCircle(center, radius, [&](Collider2D& c) {
        // Of several hits the one with the lowest id wins, so the answer does not depend on the
        // order in which the broad phase visits them. Repeats of the same collider change nothing.
        if (OnMask(c, layerMask) && (!best || c._live.id < best->_live.id))
            best = &c;
    });
    return best;
}

std::size_t PhysicsWorld2D::OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask,
                                             std::vector<Collider2D*>& out) {
    // Cleared before the check, so a refused query leaves an empty list and not the results of an
    // earlier one.
    out.clear();
    if (!QueryIsValid(center, radius))
        return 0;
    // Each query takes a new number, so marks left by earlier queries never match and need no
    // clearing.
    const std::uint64_t stamp = ++_queryStamp;
    QueryCircle(center, radius, [&](Collider2D& c) {
        if (!OnMask(c, layerMask) || c._live.queryStamp == stamp)
            return; // a chain reports per segment
        c._live.queryStamp = stamp;
        out.push_back(&c);
    });
    // The broad phase reports in an order of its own; sorting by id gives callers the same order
    // for the same set of hits.
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->_live.id < b->_live.id; });
    return out.size();
}

} // namespace engine
