#pragma once
// Base of the 2D colliders: the settings every shape shares and its place in the simulation.
//
// A collider becomes a shape of the Body2D on its node or, failing that, of the nearest ancestor
// that has one, placed where its node sits relative to the body's node. A collider with no body
// on its node or any ancestor gets a static body of its own at its node. Its layer is its node's
// layer. Disabling the component, or deactivating its node, takes it out of the simulation.
//
// The designer values below and the shape's own values are read when the collider enters the
// simulation; moving or scaling its node, or changing an edge collider's points, applies at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body2D;
class FixtureBuilder;
class PhysicsWorld2D;

class Collider2D : public Component {
public:
    bool isTrigger = false; // reports trigger-enters and pushes nothing
    float density = 1.0f;
    float friction = 0.4f;
    float restitution = 0.0f;
    Vec2 offset; // of the shape, in the node's local space

    // The Body2D that carries this collider: the one on its node or nearest ancestor; null for a
    // collider on a static body of its own.
    Body2D* AttachedBody() const;
    // Whether the collider currently takes part in the simulation (it is enabled on an active node
    // and its shape could be built).
    bool InSimulation() const;

    // The component that answers for this collider in contact reports (a soldier for its circle),
    // kept with its type so that a partner reads it without searching the node's components. Only
    // a component of the collider's own node may own it (the two live and die together); a copy
    // of the collider starts without an owner, for its own node's component to claim.
    template <class T> void SetContactOwner(T* owner) {
        if (owner && owner->NodePtr() != NodePtr())
            return;
        _owner = Owner(owner, owner ? TypeKey<T>() : nullptr);
    }
    template <class T> T* ContactOwner() const {
        return _owner.type == TypeKey<T>() ? static_cast<T*>(_owner.component) : nullptr;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A subclass calls this when its geometry changed, so the simulation picks it up.
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;
    friend class ContactTracker;

    // Describes the shape, in the collider's space (the node's local space moved by `offset`).
    virtual void BuildShapes(FixtureBuilder& builder) const = 0;

    // Simulation state; a copy of the component starts without any.
    struct Placement {
        Vec2 position;      // of the node, in the frame of the body's node
        float angle = 0.0f; // radians, relative to the body's node
        Vec2 scale{1, 1};   // the node's lossy scale (x, y)
        bool operator==(const Placement&) const = default;
    };
    struct Live {
        PhysicsWorld2D* world = nullptr; // set while enabled in a scene
        int id = 0;                      // creation number: fixes the order of reports and queries
        Body2D* body = nullptr;          // the Body2D carrying it, or null
        b2Body* host = nullptr;          // the body its fixtures are on (the Body2D's or its own)
        b2Body* ownBody = nullptr;       // the static body made for it when it has no Body2D
        std::size_t bodySlot = 0;        // its place in the Body2D's list of colliders
        std::vector<b2Fixture*> fixtures;
        Placement placement;
        bool placed = false; // the shapes were built at a node position that is a number
        bool moveQueued = false;
        bool singleShape = false; // one fixture of one child: at most one contact per partner
        std::uint64_t queryStamp = 0;

        Live() = default;
        Live(const Live&) {}                    // a copied component starts outside the simulation
        Live& operator=(const Live&) = default; // used to reset it
    };
    Live _live;

    template <class T> static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    struct Owner {
        Component* component = nullptr;
        const void* type = nullptr;

        Owner() = default;
        Owner(Component* c, const void* t) : component(c), type(t) {}
        Owner(const Owner&) {} // a copied collider starts without an owner
        Owner& operator=(const Owner&) = default;
    };
    Owner _owner;
};

} // namespace engine
