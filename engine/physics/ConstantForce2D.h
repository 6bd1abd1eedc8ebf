#pragma once
// A force that the physics applies to the Body2D of this node on every step, on top of gravity
// and contacts, until it is changed. Game code steers bodies by setting it.
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class Body2D;

class ConstantForce2D final : public Component {
    ENGINE_COMPONENT(ConstantForce2D)
public:
    // World units (mass times acceleration). A force that is not a number is refused with a
    // warning and the previous one stays.
    void SetForce(Vec2 force);
    Vec2 Force() const { return _force; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    Vec2 _force;

    // Simulation state; a copy of the component starts without any.
    struct Live {
        bool inWorld = false;
        Ref<Body2D> body; // the body found on the node, looked up again when it leaves

        Live() = default;
        Live(const Live&) {}                    // a copied component starts outside the simulation
        Live& operator=(const Live&) = default; // used to reset it
    };
    Live _live;
};

} // namespace engine
