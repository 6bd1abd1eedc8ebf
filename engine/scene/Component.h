#pragma once
// Base of every behaviour attached to a scene node.
//
// Lifecycle, in the order the scene runs it:
//   OnCreate      once, when the component enters a running scene (added to a live node, or its
//                 node was copied from a template into the scene, or a prepared tree was adopted).
//                 Runs whether or not the node is active; for a copied tree it runs after the
//                 whole tree exists and its inner references point into the copy.
//   OnEnable      right after OnCreate when active and enabled, and each time it becomes so.
//   OnStart       once, before the first frame tick in which the component is active and enabled.
//   per frame:    OnPhysicsStep (per fixed step, 0..n times) -> OnFrame -> OnLateFrame.
//                 Contact and trigger hooks run inside the physics steps, after the world step.
//   OnDisable     when it stops being active and enabled (node deactivated, disabled, destroyed).
//   OnPause(flag) when the application is paused (true) or resumed (false); OnQuit before exit.
//   OnDestroyed   once, when its node is destroyed.
// Ticks reach only components that are started, enabled and on a node active in the hierarchy.
// An exception thrown by a hook is caught by the scene, logged as an error naming the component
// and the hook, and the game goes on.
//
// Designer values are ordinary members; a template copy copies them with the copy constructor.
// References to other objects are Ref<T> members, so copies re-point those that lead inside the
// copied tree. Every concrete component declares ENGINE_COMPONENT(ClassName) in its body.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {

class SceneNode;
class Scene;
class Collider2D;
class Body2D;
struct GameTime;

// What a contact or trigger report tells a component about the other party.
struct Contact2D {
    SceneNode* otherNode = nullptr;
    Collider2D* otherCollider = nullptr;
    Body2D* otherBody = nullptr; // null when the other collider has no body of its own
    Collider2D* ownCollider = nullptr;
};

namespace hooks {
enum : std::uint32_t {
    kFrame = 1u << 0,
    kPhysicsStep = 1u << 1,
    kLateFrame = 1u << 2,
    kContactBegin = 1u << 3,
    kContactPersist = 1u << 4,
    kTriggerEnter = 1u << 5,
};
}

// What a component is to a renderer; components of the drawing kinds join the scene's render list
// while they are enabled (cameras are kept apart, enabled or not).
enum class RenderKind : std::uint8_t { None, Mesh, Sprite, Particles, Label, Element, Camera };

class Component : public Object {
public:
    Component() = default;
    // A copy is detached: no node, not started, enabled as the source was.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}
    ~Component() override = default;

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Which periodic and contact hooks this class overrides, so the scene and the physics only
    // call those.
    virtual std::uint32_t HookMask() const = 0;
    // How a renderer draws it; None for the components that draw nothing.
    virtual RenderKind DrawnAs() const { return RenderKind::None; }

    SceneNode& Node() const { return *_node; }
    SceneNode* NodePtr() const { return _node; }
    Scene* GetScene() const;
    // The scene's clocks. Only valid for a component in a scene.
    const GameTime& Time() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return _started; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren() const;
    template <class T> T* GetComponentInParent() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnContactBegin(const Contact2D&) {}
    virtual void OnContactPersist(const Contact2D&) {}
    virtual void OnTriggerEnter(const Contact2D&) {}
    virtual void OnPause(bool) {}
    virtual void OnQuit() {}
    virtual void OnDestroyed() {}

    // Keeps `subscription` until this component is destroyed, in play or with its scene: no
    // handler of a destroyed component is called, and nothing has to be taken off by hand.
    void Listen(Subscription subscription);

private:
    friend class SceneNode;
    friend class Scene;
    friend class ComponentCalls;
    friend class RenderList;

    SceneNode* _node = nullptr;
    bool _enabled = true;
    bool _started = false;
    bool _created = false;
    bool _liveEnabled = false;                              // OnEnable ran and OnDisable has not yet
    std::uint32_t _hooks = 0;                               // HookMask(), noted when it joins a node
    RenderKind _renderKind = RenderKind::None;              // DrawnAs(), noted when it enters a scene
    std::uint64_t _entry = 0;                               // order of entry into the scene
    std::size_t _renderSlot = static_cast<std::size_t>(-1); // its place in the render list
    std::vector<Subscription> _listening;                   // Listen(); a copy listens to nothing
};

// The component as a T, or null. A class marked final has no subclasses, so comparing the exact
// type answers the question; dynamic_cast walks the class tree comparing type names instead, and
// lookups of leaf classes (displays, bodies) run by the thousand at a level's start.
template <class T, class C> T* ComponentAs(C* component) {
    if constexpr (std::is_final_v<T>)
        return component && typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

} // namespace engine

// Declares the boilerplate of a concrete component: its name, its copy, and which periodic and
// contact hooks it overrides (read from the types of the member pointers, so it stays right as code changes).
#define ENGINE_COMPONENT(Type)                                                                               \
public:                                                                                                      \
    const char* TypeName() const override {                                                                  \
        return #Type;                                                                                        \
    }                                                                                                        \
    std::unique_ptr<::engine::Component> Clone() const override {                                            \
        return std::make_unique<Type>(*this);                                                                \
    }                                                                                                        \
    std::uint32_t HookMask() const override {                                                                \
        using Self_ = Type;                                                                                  \
        std::uint32_t m = 0;                                                                                 \
        if (!std::is_same_v<decltype(&Self_::OnFrame), void (::engine::Component::*)()>)                     \
            m |= ::engine::hooks::kFrame;                                                                    \
        if (!std::is_same_v<decltype(&Self_::OnPhysicsStep), void (::engine::Component::*)()>)               \
            m |= ::engine::hooks::kPhysicsStep;                                                              \
        if (!std::is_same_v<decltype(&Self_::OnLateFrame), void (::engine::Component::*)()>)                 \
            m |= ::engine::hooks::kLateFrame;                                                                \
        using ContactHook_ = void (::engine::Component::*)(const ::engine::Contact2D&);                      \
        if (!std::is_same_v<decltype(&Self_::OnContactBegin), ContactHook_>)                                 \
            m |= ::engine::hooks::kContactBegin;                                                             \
        if (!std::is_same_v<decltype(&Self_::OnContactPersist), ContactHook_>)                               \
            m |= ::engine::hooks::kContactPersist;                                                           \
        if (!std::is_same_v<decltype(&Self_::OnTriggerEnter), ContactHook_>)                                 \
            m |= ::engine::hooks::kTriggerEnter;                                                             \
        return m;                                                                                            \
    }                                                                                                        \
                                                                                                             \
private:
