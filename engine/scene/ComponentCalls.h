#pragma once
// Lets engine subsystems outside the scene (the physics world) run a component's protected hooks,
// through the scene's guard: an exception thrown by a hook is logged and the game goes on.
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

class ComponentCalls {
public:
    // Whether the component's class overrides the hook (engine::hooks), from the mask noted when
    // it joined its node.
    static bool Overrides(const Component& c, std::uint32_t hook) { return (c._hooks & hook) != 0; }
    static void ContactBegin(Component& c, const Contact2D& contact) {
        Scene::SafeCall(c, "OnContactBegin", [&] { c.OnContactBegin(contact); });
    }
    static void ContactPersist(Component& c, const Contact2D& contact) {
        Scene::SafeCall(c, "OnContactPersist", [&] { c.OnContactPersist(contact); });
    }
    static void TriggerEnter(Component& c, const Contact2D& contact) {
        Scene::SafeCall(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(contact); });
    }
};

} // namespace engine
