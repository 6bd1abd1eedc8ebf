#pragma once
// A scene object: a transform in a parent/child tree, an active flag, a physics layer, a name,
// and the components attached to it. A node outside any scene is a template (or part of one):
// its components receive no hooks until a copy of it, or the tree itself, enters a scene.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class SceneNode : public Object {
public:
    explicit SceneNode(std::string name = "Node");
    ~SceneNode() override;
    SceneNode(const SceneNode&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    Scene* GetScene() const { return _scene; }
    bool IsTemplate() const { return _scene == nullptr; }

    // --- hierarchy ---
    SceneNode* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<SceneNode>>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneNode* Child(std::size_t i) const { return _children[i].get(); }
    SceneNode* FindChild(const std::string& name) const;
    // A new empty child (local position zero), in the same scene (or template) as this node.
    SceneNode* CreateChild(std::string name);
    // Moves this node under `newParent` (null: to the scene's roots). Its world pose is kept when
    // `keepWorldPose`, otherwise its local pose is.
    void SetParent(SceneNode* newParent, bool keepWorldPose = false);
    bool IsDescendantOf(const SceneNode* ancestor) const;
    // Takes a tree built outside any scene as a child of this template node (templates only;
    // for a live node use Scene::Adopt).
    SceneNode* AdoptChild(std::unique_ptr<SceneNode> child);

    // --- activation ---
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // --- transform ---
    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    Vec3 Position() const; // world
    Quat Rotation() const; // world
    Vec3 LossyScale() const;
    void SetPosition(Vec3 worldPosition);
    void SetRotation(Quat worldRotation);
    // Transforms a point from this node's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }

    // --- components ---
    template <class T, class... A> T* AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // Attaches an existing component (e.g. a copy); same as AddComponent otherwise.
    Component* AddComponentOwned(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Every hook (engine::hooks) that some component of this node overrides: the physics skips
    // the contact reports nobody on the node listens to.
    std::uint32_t ComponentHooks() const { return _componentHooks; }
    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get()))
                out.push_back(t);
    }
    // This node first, then its descendants depth first. Inactive nodes are searched only when
    // `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !IsTemplate())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !IsTemplate())
            return;
        GetComponents<T>(out);
        for (auto& child : _children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // This node first, then its nearest ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const SceneNode* n = this; n; n = n->_parent)
            if (auto* t = n->GetComponent<T>())
                return t;
        return nullptr;
    }

    // Physics objects on this node register here so that moving the node moves their bodies.
    void AddTransformWatcher() { ++_transformWatchers; }
    void RemoveTransformWatcher() { --_transformWatchers; }
    // Used by the physics after a step: sets the world pose without notifying the watchers.
    void SetPoseFromPhysics(Vec3 worldPosition, Quat worldRotation);

private:
    friend class Scene;

    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void UpdateActiveSilently(bool parentActive);
    void MarkWorldDirty(bool notifyWatchers);
    void UpdateWorldCache() const;
    void SetSceneRecursive(Scene* scene);

    std::string _name;
    int _layer = 0;
    Scene* _scene = nullptr;
    SceneNode* _parent = nullptr;
    std::vector<std::unique_ptr<SceneNode>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;

    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};
    mutable bool _worldDirty = true;
    mutable Vec3 _worldPosition{};
    mutable Quat _worldRotation{};
    mutable Vec3 _worldScale{1, 1, 1};
    int _transformWatchers = 0;
    std::uint32_t _componentHooks = 0;
};

template <class T> T* Component::GetComponent() const {
    return _node->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren() const {
    return _node->GetComponentInChildren<T>();
}
template <class T> T* Component::GetComponentInParent() const {
    return _node->GetComponentInParent<T>();
}

} // namespace engine
