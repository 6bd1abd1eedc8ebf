/*
 * Keeps a tree of nodes in which each parent owns its children, and derives effective activity and
 * world transforms from local values. Transform setters write the local value and mark the
 * subtree's cached world values dirty; the next world read recomputes them, asking the parent
 * first. Moves and layer changes reach the physics only for a node that has a scene and registered
 * watchers. Activity changes run down the tree and stop where the effective state stays the same.
 * Without a scene, the same code handles templates and skips those reports.
 */
#include "engine/scene/SceneNode.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneNode::SceneNode(std::string name) : _name(std::move(name)) {}

SceneNode::~SceneNode() {
    MarkDestroyed();
    // Children and components go first; they may still look at this node while they die.
    _children.clear();
    // Explicit clearing sets this order: members would otherwise be destroyed in reverse order of
    // declaration, components before children.
    _components.clear();
}

void SceneNode::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer must be in 0..31");
    _layer = layer;
    if (_scene && _transformWatchers > 0)
        _scene->Physics().NodeLayerChanged(*this);
}

SceneNode* SceneNode::FindChild(const std::string& name) const {
    for (auto& c : _children)
        if (c->_name == name)
            return c.get();
    return nullptr;
}

SceneNode* SceneNode::CreateChild(std::string name) {
    auto child = std::make_unique<SceneNode>(std::move(name));
    SceneNode* raw = child.get();
    raw->_parent = this;
    raw->_scene = _scene;
    raw->_activeInHierarchy = _activeInHierarchy && raw->_activeSelf;
    _children.push_back(std::move(child));
    return raw;
}

// The walk starts at the parent, so a node is not its own descendant; SetParent tests that case
// separately.
bool SceneNode::IsDescendantOf(const SceneNode* ancestor) const {
    for (const SceneNode* n = _parent; n; n = n->_parent)
        if (n == ancestor)
            return true;
    return false;
}

void SceneNode::SetParent(SceneNode* newParent, bool keepWorldPose) {
    if (newParent == _parent)
        return;
    if (newParent == this || (newParent && newParent->IsDescendantOf(this)))
        throw std::invalid_argument("SetParent would make a node its own ancestor");
    if (newParent && newParent->_scene != _scene)
        throw std::invalid_argument(
            "SetParent across scenes: instantiate the node in the target scene instead");
    // Read before relinking, since world values are resolved through `_parent`.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();

    // Detach from the old owner.
    std::unique_ptr<SceneNode> self;
    auto& oldList = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(oldList.begin(), oldList.end(), [this](auto& p) { return p.get() == this; });
    if (it == oldList.end())
        throw std::logic_error("SetParent: node is not owned by its parent");
    self = std::move(*it);
    oldList.erase(it);

    _parent = newParent;
    auto& newList = newParent ? newParent->_children : _scene->_roots;
    // The node becomes the last sibling in its new list.
    newList.push_back(std::move(self));

    // Only position and rotation are restored. The local scale stays, so a node of scale 1 moved
    // under a parent of scale 2 gets a world scale of 2.
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    } else {
        MarkWorldDirty(true);
    }
    // Runs last, so components are refreshed with the new parent and pose in place. A root counts
    // as having an active parent.
    UpdateActiveInHierarchy(newParent ? newParent->_activeInHierarchy : true);
}

SceneNode* SceneNode::AdoptChild(std::unique_ptr<SceneNode> child) {
    if (_scene || child->_scene)
        throw std::logic_error("AdoptChild is for templates; use Scene::Adopt");
    SceneNode* raw = child.get();
    raw->_parent = this;
    _children.push_back(std::move(child));
    raw->UpdateActiveSilently(_activeInHierarchy);
    raw->MarkWorldDirty(false);
    return raw;
}

void SceneNode::UpdateActiveSilently(bool parentActive) {
    _activeInHierarchy = parentActive && _activeSelf;
    for (auto& child : _children)
        child->UpdateActiveSilently(_activeInHierarchy);
}

void SceneNode::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

// Under an inactive parent, turning `_activeSelf` on leaves the effective state false, so nothing
// below is visited.
void SceneNode::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    if (now == _activeInHierarchy) {
        return; // children depend only on this node's effective state, which did not change
    }
    _activeInHierarchy = now;
    if (_scene) {
        for (auto& c : _components)
            _scene->RefreshEnabledState(*c);
    }
    for (auto& child : _children)
        child->UpdateActiveInHierarchy(now);
}

void SceneNode::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkWorldDirty(true);
}
void SceneNode::SetLocalRotation(Quat q) {
    _localRotation = q;
    MarkWorldDirty(true);
}
void SceneNode::SetLocalScale(Vec3 s) {
    _localScale = s;
    MarkWorldDirty(true);
}

// There is no early return for a node already dirty: watchers must hear of every move, even if
// nobody read the world pose in between.
void SceneNode::MarkWorldDirty(bool notifyWatchers) {
    _worldDirty = true;
    if (notifyWatchers && _transformWatchers > 0 && _scene)
        _scene->Physics().NodeMoved(*this);
    for (auto& child : _children)
        child->MarkWorldDirty(true);
}

void SceneNode::UpdateWorldCache() const {
    if (!_worldDirty)
        return;
    if (_parent) {
        Vec3 pp = _parent->Position();
        Quat pr = _parent->Rotation();
        Vec3 ps = _parent->LossyScale();
        // With an unrotated parent at x = 10 and scale 2, local x = 3 lands at 10 + 2 * 3 = 16.
        _worldPosition = pp + pr * Vec3::Scale(ps, _localPosition);
        _worldRotation = pr * _localRotation;
        _worldScale = Vec3::Scale(ps, _localScale);
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldDirty = false;
}

Vec3 SceneNode::Position() const {
    UpdateWorldCache();
    return _worldPosition;
}
Quat SceneNode::Rotation() const {
    UpdateWorldCache();
    return _worldRotation;
}
Vec3 SceneNode::LossyScale() const {
    UpdateWorldCache();
    return _worldScale;
}

void SceneNode::SetPosition(Vec3 worldPosition) {
    if (_parent) {
        SetLocalPosition(_parent->InverseTransformPoint(worldPosition));
    } else {
        SetLocalPosition(worldPosition);
    }
}

void SceneNode::SetRotation(Quat worldRotation) {
    if (_parent) {
        // Solves world = parent * local for the local rotation; normalizing keeps rounding errors
        // from building up.
        SetLocalRotation((Quat::Inverse(_parent->Rotation()) * worldRotation).Normalized());
    } else {
        SetLocalRotation(worldRotation);
    }
}

// Writes the local fields directly because the setters would report this node's move back to the
// physics that caused it.
void SceneNode::SetPoseFromPhysics(Vec3 worldPosition, Quat worldRotation) {
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(worldPosition);
        _localRotation = (Quat::Inverse(_parent->Rotation()) * worldRotation).Normalized();
    } else {
        _localPosition = worldPosition;
        _localRotation = worldRotation;
    }
    // The body itself is where it should be; only its children need to learn they moved.
    _worldDirty = true;
    for (auto& child : _children)
        child->MarkWorldDirty(true);
}

Vec3 SceneNode::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

Vec3 SceneNode::InverseTransformPoint(Vec3 world) const {
    Vec3 v = Quat::Inverse(Rotation()) * (world - Position());
    Vec3 s = LossyScale();
    // An axis with zero scale has no inverse, so it yields 0 instead of dividing by zero.
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}

void SceneNode::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._node = this;
    c._hooks = c.HookMask();
    _componentHooks |= c._hooks;
    _components.push_back(std::move(component));
    // The node link and hook mask are set by now, ready for the scene to use.
    if (_scene)
        _scene->EnterScene(c);
}

// Changes only the scene pointers; components are not entered into the scene here.
void SceneNode::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children)
        child->SetSceneRecursive(scene);
}

} // namespace engine
