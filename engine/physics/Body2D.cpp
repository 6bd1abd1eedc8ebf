/*
 * Connects a body component to its Box2D body. Enabling and disabling register it with the scene's
 * physics world and remove it, and the accessors forward to the Box2D body while one exists. Pose
 * reads flush pending node moves first, whereas MovePosition() only queues a target for the world
 * to carry out.
 */
#include "engine/physics/Body2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"

namespace engine {

void Body2D::OnEnable() {
    GetScene()->Physics().AddBody(*this);
}

void Body2D::OnDisable() {
    if (_live.world)
        _live.world->RemoveBody(*this);
}

// Returns true when the caller must stop. Callers test it before InWorld(), so a bad value is
// reported even outside the simulation.
bool Body2D::Refuse(Vec2 v, const char* what) const {
    if (v.IsFinite())
        return false;
    Log::Warning(std::string("Body2D: refused ") + what + " that is not a number", this);
    return true;
}

Vec2 Body2D::Velocity() const {
    if (!InWorld())
        return {};
    const b2Vec2& v = _live.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Body2D::SetVelocity(Vec2 velocity) {
    if (Refuse(velocity, "a velocity") || !InWorld())
        return;
    _live.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Body2D::AddForce(Vec2 force) {
    if (Refuse(force, "a force") || !InWorld())
        return;
    // The `true` wakes a sleeping body, which would otherwise ignore the force.
    _live.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Body2D::AddImpulse(Vec2 impulse) {
    if (Refuse(impulse, "an impulse") || !InWorld())
        return;
    _live.body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

Vec2 Body2D::Position() const {
    if (!InWorld())
        return NodePtr() ? Node().Position().XY() : Vec2{};
    _live.world->Flush(); // a node moved by code reads where it was put
    const b2Vec2& p = _live.body->GetPosition();
    return {p.x, p.y};
}

float Body2D::RotationDegrees() const {
    if (!InWorld())
        return 0.0f;
    _live.world->Flush();
    return _live.body->GetAngle() * kRad2Deg;
}

float Body2D::Mass() const {
    return InWorld() ? _live.body->GetMass() : 0.0f;
}

void Body2D::MovePosition(Vec2 position) {
    if (Refuse(position, "a position"))
        return;
    if (!InWorld() || type == BodyType::Static) {
        // Without a simulated body to sweep, the node itself is moved, keeping its z because the
        // target is only 2D.
        if (NodePtr())
            Node().SetPosition(Vec3(position.x, position.y, Node().Position().z));
        return;
    }
    // A repeated call before the move is carried out replaces the target, but hasMove keeps the
    // body from being queued twice.
    _live.moveTarget = position;
    if (!_live.hasMove) {
        _live.hasMove = true;
        _live.world->QueueMove(*this);
    }
}

} // namespace engine
