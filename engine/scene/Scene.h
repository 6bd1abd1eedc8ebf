#pragma once
// The running scene: it owns the root nodes, the clocks, the input state and the physics world,
// and runs the frame loop.
//
// One frame (Tick):
//   1. input has been sampled by the caller (front end or scripted timeline) before Tick;
//   2. components that are new and active get OnStart;
//   3. physics steps, as many fixed steps as the accumulated game time asks for; per step:
//      OnPhysicsStep of components, the world step (constant forces applied), node poses synced
//      from the bodies, then contact and trigger hooks;
//   4. OnFrame of components;  5. OnLateFrame of components;
//   6. nodes destroyed during the frame are freed.
// Components are called in the order they entered the scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameTime.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/scene/RenderList.h"
#include "engine/scene/SceneNode.h"

namespace engine {

class Camera;
class PhysicsWorld2D;

// Pixels along each edge of the screen that a phone keeps for itself (a notch or camera at the
// top, a home bar at the bottom, rounded corners at the sides): the game draws there, but puts no
// control or text there.
struct ScreenInsets {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct ScreenSize {
    int width = 720;
    int height = 1280;
    ScreenInsets safe{};
    bool operator==(const ScreenSize&) const = default;
};

class Scene {
public:
    Scene();
    // Tearing the whole scene down frees it without running OnDisable or OnDestroyed (nothing is
    // left to react); a component that subscribed to something that outlives the scene must
    // unsubscribe in its destructor too.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- nodes ---
    SceneNode* CreateNode(std::string name, SceneNode* parent = nullptr);
    // Copies a node tree (a template, or a node of a scene) into this scene under `parent`
    // (null: as a root) with the source's local pose. Designer values are copied, references that
    // lead inside the source tree are re-pointed into the copy, all others are kept.
    SceneNode* Instantiate(const SceneNode& source, SceneNode* parent = nullptr);
    template <class T> T* Instantiate(const T& sourceComponent, SceneNode* parent = nullptr);
    // Moves a tree that was built outside any scene into this one and runs its creation hooks.
    SceneNode* Adopt(std::unique_ptr<SceneNode> tree, SceneNode* parent = nullptr);
    // Disables and destroys the node and its subtree now (hooks run, references read null);
    // memory is freed at the end of the frame.
    void Destroy(SceneNode* node);
    const std::vector<std::unique_ptr<SceneNode>>& Roots() const { return _roots; }
    SceneNode* FindNode(const std::string& name) const; // depth-first over all nodes

    template <class T> T* FindComponent() const {
        for (Component* c : _components)
            if (c && c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c))
                    return t;
        return nullptr;
    }
    template <class T> void FindComponents(std::vector<T*>& out) const {
        for (Component* c : _components)
            if (c && c->IsAlive())
                if (auto* t = ComponentAs<T>(c))
                    out.push_back(t);
    }

    // --- loop ---
    // Runs one frame that lasted `unscaledDeltaSeconds` of real time.
    void Tick(float unscaledDeltaSeconds);
    void NotifyPause(bool paused);
    void NotifyQuit();

    GameTime& Time() { return _time; }
    const GameTime& Time() const { return _time; }
    Input& GetInput() { return _input; }
    const Input& GetInput() const { return _input; }
    ScreenSize Screen() const { return _screen; }
    void SetScreen(ScreenSize s) { _screen = s; }
    PhysicsWorld2D& Physics() { return *_physics; }

    // A window that takes every press while it is shown (a pause window): only buttons inside it
    // can be pressed. Null, or a node that is no longer active: every button can.
    void SetModal(SceneNode* window);
    SceneNode* Modal() const;

    // The camera marked main (the first one if several are), or null.
    Camera* MainCamera() const;
    // Every enabled component that draws, in order of entry.
    RenderList& Renderables() { return _renderList; }

    // Invokes a hook on a component, catching and logging what it throws.
    template <class F> static void SafeCall(Component& c, const char* hook, F&& f);

private:
    friend class SceneNode;

    friend class Component;

    // A single component added to a live node: register, create, enable.
    void EnterScene(Component& c);
    // Registers every component of a tree that just entered, then runs their creation hooks.
    void EnterSceneTree(SceneNode& root);
    void Register(Component& c);
    void CollectComponents(SceneNode& node, std::vector<Component*>& out);
    void RunCreate(Component& c);
    // Calls OnEnable or OnDisable when the component's effective state changed.
    void RefreshEnabledState(Component& c);
    void RunStarts();
    void RunPhysicsStep();
    void RunHook(std::vector<Component*>& list, std::uint32_t kind);
    void CompactLists();
    void DestroyRecursive(SceneNode& node);
    void FreeDestroyed();
    static void LogException(const Component& c, const char* hook, const char* what);

    std::vector<std::unique_ptr<SceneNode>> _roots;
    std::vector<std::unique_ptr<SceneNode>> _graveyard;
    std::vector<Component*> _components; // every live component, in order of entry
    std::vector<Component*> _frameList, _physicsList, _lateList, _pendingStart;
    std::vector<Component*> _startBatch; // the pending list being started (RunStarts)
    bool _listsHaveHoles = false;
    GameTime _time;
    double _physicsAccumulator = 0.0;
    Input _input;
    ScreenSize _screen;
    std::unique_ptr<PhysicsWorld2D> _physics;
    Ref<SceneNode> _modal;
    RenderList _renderList;
    std::vector<Component*> _cameras; // every live camera, in order of entry
    std::uint64_t _entries = 0;
};

template <class F> void Scene::SafeCall(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogException(c, hook, e.what());
    } catch (...) {
        LogException(c, hook, "unknown exception");
    }
}

template <class T> T* Scene::Instantiate(const T& sourceComponent, SceneNode* parent) {
    const SceneNode& sourceNode = sourceComponent.Node();
    // Find the component at the same place in the copy: same index on the copied root.
    std::size_t index = 0;
    for (; index < sourceNode.Components().size(); ++index)
        if (sourceNode.Components()[index].get() == &sourceComponent)
            break;
    SceneNode* copy = Instantiate(sourceNode, parent);
    return static_cast<T*>(copy->Components()[index].get());
}

} // namespace engine
