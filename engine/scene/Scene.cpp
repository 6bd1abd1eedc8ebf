#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/CloneContext.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
// A frame never runs more physics steps than this; the rest of the time is dropped, so a long
// stall cannot snowball into ever longer frames.
constexpr int kMaxPhysicsStepsPerFrame = 8;

std::unique_ptr<SceneNode> CopyTree(const SceneNode& source, CloneContext& ctx);
} // namespace

Scene::Scene() : _physics(std::make_unique<PhysicsWorld2D>(*this)) {}

Scene::~Scene() {
    // Components may reach the physics world while they are torn down.
    _roots.clear();
    _graveyard.clear();
    _physics.reset();
}

SceneNode* Scene::CreateNode(std::string name, SceneNode* parent) {
    if (parent)
        return parent->CreateChild(std::move(name));
    auto node = std::make_unique<SceneNode>(std::move(name));
    node->_scene = this;
    SceneNode* raw = node.get();
    _roots.push_back(std::move(node));
    return raw;
}

namespace {
std::unique_ptr<SceneNode> CopyTree(const SceneNode& source, CloneContext& ctx) {
    auto copy = std::make_unique<SceneNode>(source.Name());
    ctx.MapObject(&source, copy.get());
    copy->SetLayer(source.Layer());
    copy->SetActive(source.ActiveSelf());
    copy->SetLocalPosition(source.LocalPosition());
    copy->SetLocalRotation(source.LocalRotation());
    copy->SetLocalScale(source.LocalScale());
    for (auto& c : source.Components()) {
        std::unique_ptr<Component> cc = c->Clone();
        ctx.MapObject(c.get(), cc.get());
        copy->AddComponentOwned(std::move(cc));
    }
    for (auto& child : source.Children()) {
        std::unique_ptr<SceneNode> cc = CopyTree(*child, ctx);
        copy->AdoptChild(std::move(cc));
    }
    return copy;
}
} // namespace

SceneNode* Scene::Instantiate(const SceneNode& source, SceneNode* parent) {
    std::unique_ptr<SceneNode> copy;
    {
        CloneContext ctx;
        copy = CopyTree(source, ctx);
        ctx.RemapAll();
    }
    return Adopt(std::move(copy), parent);
}

SceneNode* Scene::Adopt(std::unique_ptr<SceneNode> tree, SceneNode* parent) {
    if (!tree)
        return nullptr;
    if (tree->_scene)
        throw std::logic_error("Adopt: the tree already belongs to a scene");
    SceneNode* raw = tree.get();
    raw->_parent = parent;
    raw->SetSceneRecursive(this);
    (parent ? parent->_children : _roots).push_back(std::move(tree));
    raw->MarkWorldDirty(false);
    // The tree was built with its own active flags; compute the effective ones silently, since no
    // component of the tree has been enabled yet.
    raw->UpdateActiveSilently(parent ? parent->_activeInHierarchy : true);
    EnterSceneTree(*raw);
    return raw;
}

void Scene::CollectComponents(SceneNode& node, std::vector<Component*>& out) {
    for (auto& c : node._components)
        out.push_back(c.get());
    for (auto& child : node._children)
        CollectComponents(*child, out);
}

void Scene::EnterSceneTree(SceneNode& root) {
    std::vector<Component*> entering;
    CollectComponents(root, entering);
    for (Component* c : entering)
        Register(*c);
    for (Component* c : entering)
        if (c->IsAlive())
            RunCreate(*c);
    for (Component* c : entering)
        if (c->IsAlive())
            RefreshEnabledState(*c);
}

void Scene::EnterScene(Component& c) {
    Register(c);
    RunCreate(c);
    if (c.IsAlive())
        RefreshEnabledState(c);
}

void Scene::Register(Component& c) {
    _components.push_back(&c);
    c._entry = ++_entries;
    c._renderKind = c.DrawnAs();
    if (c._renderKind == RenderKind::Camera)
        _cameras.push_back(&c);
    const std::uint32_t mask = c.HookMask();
    if (mask & hooks::kFrame)
        _frameList.push_back(&c);
    if (mask & hooks::kPhysicsStep)
        _physicsList.push_back(&c);
    if (mask & hooks::kLateFrame)
        _lateList.push_back(&c);
    _pendingStart.push_back(&c);
}

void Scene::RunCreate(Component& c) {
    if (c._created)
        return;
    c._created = true;
    SafeCall(c, "OnCreate", [&] { c.OnCreate(); });
}

void Scene::RefreshEnabledState(Component& c) {
    if (!c._created || !c.IsAlive())
        return;
    const bool shouldBeEnabled = c._enabled && c._node->_activeInHierarchy && !c._node->_destroyed;
    if (shouldBeEnabled == c._liveEnabled)
        return;
    c._liveEnabled = shouldBeEnabled;
    if (c._renderKind != RenderKind::None && c._renderKind != RenderKind::Camera) {
        if (shouldBeEnabled)
            _renderList.Join(c);
        else
            _renderList.Leave(c);
    }
    if (shouldBeEnabled) {
        SafeCall(c, "OnEnable", [&] { c.OnEnable(); });
    } else {
        SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Scene::Destroy(SceneNode* node) {
    if (!node || node->_destroyed || node->_scene != this)
        return;
    DestroyRecursive(*node);
    // Take it out of the tree now, so nothing finds it; free it at the end of the frame.
    auto& list = node->_parent ? node->_parent->_children : _roots;
    auto it = std::find_if(list.begin(), list.end(), [node](auto& p) { return p.get() == node; });
    if (it != list.end()) {
        _graveyard.push_back(std::move(*it));
        list.erase(it);
    }
    _listsHaveHoles = true;
}

void Scene::DestroyRecursive(SceneNode& node) {
    node._destroyed = true;
    for (auto& child : node._children)
        DestroyRecursive(*child);
    for (auto& c : node._components) {
        RefreshEnabledState(*c);
        if (c->_created)
            SafeCall(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
        c->_listening.clear();
        c->MarkDestroyed();
    }
    node.MarkDestroyed();
}

void Scene::FreeDestroyed() {
    if (_listsHaveHoles)
        CompactLists();
    _graveyard.clear();
}

void Scene::CompactLists() {
    auto dead = [](Component* c) { return !c->IsAlive(); };
    std::erase_if(_components, dead);
    std::erase_if(_frameList, dead);
    std::erase_if(_physicsList, dead);
    std::erase_if(_lateList, dead);
    std::erase_if(_pendingStart, dead);
    std::erase_if(_cameras, dead);
    _listsHaveHoles = false;
}

SceneNode* Scene::FindNode(const std::string& name) const {
    std::vector<SceneNode*> stack;
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        SceneNode* n = stack.back();
        stack.pop_back();
        if (n->Name() == name)
            return n;
        for (auto it = n->_children.rbegin(); it != n->_children.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

Camera* Scene::MainCamera() const {
    Camera* first = nullptr;
    for (Component* c : _cameras) {
        if (!c->IsAlive())
            continue;
        if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (cam->IsMain())
                return cam;
            if (!first)
                first = cam;
        }
    }
    return first;
}

void Scene::RunStarts() {
    if (_pendingStart.empty())
        return;
    // Starting may create components; those wait for the next frame. The batch is a member that
    // trades places with the pending list, so neither loses its memory: components that wait on
    // inactive nodes (a hidden display, a returned guy) cost no allocation per frame.
    _startBatch.clear();
    _startBatch.swap(_pendingStart);
    for (Component* c : _startBatch) {
        if (!c->IsAlive())
            continue;
        if (c->IsActiveAndEnabled()) {
            c->_started = true;
            SafeCall(*c, "OnStart", [&] { c->OnStart(); });
        } else {
            _pendingStart.push_back(c);
        }
    }
}

void Scene::RunHook(std::vector<Component*>& list, std::uint32_t kind) {
    // Components that enter during the walk are appended and wait for the next frame (they are
    // not started yet); components destroyed during the walk read as dead and are skipped.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->IsAlive() || !c->_started || !c->_liveEnabled)
            continue;
        switch (kind) {
        case hooks::kFrame:
            SafeCall(*c, "OnFrame", [c] { c->OnFrame(); });
            break;
        case hooks::kPhysicsStep:
            SafeCall(*c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); });
            break;
        case hooks::kLateFrame:
            SafeCall(*c, "OnLateFrame", [c] { c->OnLateFrame(); });
            break;
        default:
            break;
        }
    }
}

void Scene::RunPhysicsStep() {
    _time.inPhysicsStep = true;
    const float frameDelta = _time.deltaTime;
    _time.deltaTime = _time.fixedDeltaTime;
    RunHook(_physicsList, hooks::kPhysicsStep);
    _physics->Step(_time.fixedDeltaTime);
    _time.deltaTime = frameDelta;
    _time.inPhysicsStep = false;
}

void Scene::Tick(float unscaledDeltaSeconds) {
    if (!(unscaledDeltaSeconds >= 0.0f))
        unscaledDeltaSeconds = 0.0f; // NaN or negative
    // An endless frame counts as the longest one, so no clock (game or real) becomes infinite.
    if (std::isinf(unscaledDeltaSeconds))
        unscaledDeltaSeconds = _time.maximumDeltaTime;
    const float dt = std::min(unscaledDeltaSeconds, _time.maximumDeltaTime);
    _time.unscaledDeltaTime = unscaledDeltaSeconds;
    _time.unscaledTime += unscaledDeltaSeconds;
    _time.deltaTime = dt * _time.timeScale;
    _time.time += _time.deltaTime;

    RunStarts();

    _physicsAccumulator += _time.deltaTime;
    int steps = 0;
    // A small tolerance keeps a frame of exactly one fixed step from skipping it by rounding.
    while (_physicsAccumulator + 1e-7 >= _time.fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
        RunPhysicsStep();
        _physicsAccumulator -= _time.fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxPhysicsStepsPerFrame && _physicsAccumulator > _time.fixedDeltaTime)
        _physicsAccumulator = 0.0;

    RunHook(_frameList, hooks::kFrame);
    RunHook(_lateList, hooks::kLateFrame);

    _input.EndFrame();
    ++_time.frameCount;
    FreeDestroyed();
}

void Scene::NotifyPause(bool paused) {
    std::vector<Component*> all = _components;
    for (Component* c : all)
        if (c->IsAlive() && c->IsActiveAndEnabled())
            SafeCall(*c, "OnPause", [&] { c->OnPause(paused); });
}

void Scene::NotifyQuit() {
    std::vector<Component*> all = _components;
    for (Component* c : all)
        if (c->IsAlive() && c->IsActiveAndEnabled())
            SafeCall(*c, "OnQuit", [&] { c->OnQuit(); });
}

void Scene::LogException(const Component& c, const char* hook, const char* what) {
    Log::Error(std::string("Exception in ") + c.TypeName() + "." + hook + ": " + what, &c);
}

// --- Component members that need the scene ---

Scene* Component::GetScene() const {
    return _node ? _node->GetScene() : nullptr;
}
const GameTime& Component::Time() const {
    return _node->GetScene()->Time();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (Scene* s = GetScene())
        s->RefreshEnabledState(*this);
}

void Component::Listen(Subscription subscription) {
    // A handler subscribed again hands over to its new subscription; the old one is left empty.
    std::erase_if(_listening, [](const Subscription& s) { return !s.Active(); });
    _listening.push_back(std::move(subscription));
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _node && _node->ActiveInHierarchy() && IsAlive();
}

} // namespace engine

namespace engine {

void Scene::SetModal(SceneNode* window) {
    _modal = window;
}

SceneNode* Scene::Modal() const {
    SceneNode* window = _modal.Get();
    return window != nullptr && window->ActiveInHierarchy() ? window : nullptr;
}

} // namespace engine
