#pragma once
// A rigid body of the 2D physics. Its node follows the body after every physics step; setting the
// node's position or rotation (or a parent's) by code teleports the body. The colliders on its
// node and on descendant nodes without a body of their own become its shapes.
//
// The designer values below are read when the body enters the simulation (when it is enabled in
// a scene); change them on a template, or disable and enable the body to apply them.
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class BodyType { Static, Kinematic, Dynamic };

class Body2D final : public Component {
    ENGINE_COMPONENT(Body2D)
public:
    BodyType type = BodyType::Dynamic;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float mass = 0.0f; // 0: from the colliders' density
    bool fixedRotation = false;
    bool continuous = false; // also kept from tunnelling through other moving bodies

    // Velocity, forces and impulses act on the centre of mass. Outside the simulation (disabled,
    // inactive, template) the velocity reads zero and pushes do nothing. A value that is not a
    // number is refused with a warning.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Acts during the next step only.
    void AddForce(Vec2 force);
    // An instantaneous change of momentum (velocity change = impulse / mass).
    void AddImpulse(Vec2 impulse);
    Vec2 Position() const;
    float RotationDegrees() const;
    float Mass() const;
    // Moves a kinematic or dynamic body to `position` during the next step (it sweeps there, pushing
    // what is in the way); a move longer than the physics lets a body travel in one step (2 units)
    // and any move of a static body is a teleport.
    void MovePosition(Vec2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    bool InWorld() const { return _live.body != nullptr; }
    bool Refuse(Vec2 v, const char* what) const;

    // Simulation state; a copy of the component starts without any.
    struct Live {
        PhysicsWorld2D* world = nullptr;
        b2Body* body = nullptr;
        // Attached colliders. A detached one leaves its place to the last, so that the terrain's
        // thousands of colliders on one body are let go one by one without a search.
        std::vector<Collider2D*> colliders;
        // A static body's colliders sit on extra static bodies at its pose, a few dozen each
        // (see PhysicsWorld2D::HostFor).
        struct Shard {
            b2Body* body = nullptr;
            int colliders = 0;
        };
        std::vector<Shard> shards;
        float syncedAngle = 0.0f; // radians, the angle the node last took from the body
        bool wasAwake = true;
        bool moveQueued = false; // node moved by code, teleport pending
        bool hasMove = false;    // MovePosition pending for the next step
        Vec2 moveTarget;
        Vec2 velocityBeforeMove;

        Live() = default;
        Live(const Live&) {}                    // a copied component starts outside the simulation
        Live& operator=(const Live&) = default; // used to reset it
    };
    Live _live;
};

} // namespace engine
