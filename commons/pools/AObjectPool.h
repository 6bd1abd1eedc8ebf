#pragma once
// A pool of scene components that is itself a shared asset: one instance per concrete pool lives
// for the whole run, and every component that names it holds a plain pointer to it. The pool
// creates its objects lazily by copying a template component into the scene, hands them out,
// takes them back and hands the same objects out again; it never destroys one. A level is reset
// by taking back everything that is out (ReturnAllPooled).
//
// Wiring (content code): SetTemplate (a component on a template tree outside the scene, either
// owned by the caller or handed to the pool), SetScene (where copies go; without it, the
// template's own scene if it is a live object), and the two flags.
//
// Order: objects come back out in the order they were returned (first returned, first out).
// Pooled() and _all enumerate in the order of IndexedSet: insertion order, except that a removal
// moves the last element into the freed place. _all never shrinks, so it is in creation order.
//
// Once the pool has grown to its working size, Get and Return allocate nothing.
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>

#include "commons/pools/IndexedSet.h"
#include "commons/pools/PoolSteps.h"
#include "commons/pools/RingQueue.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

namespace Thornvale::Commons::Pools {

template <class T> class AObjectPool : public engine::Object {
public:
    AObjectPool(const AObjectPool&) = delete;
    ~AObjectPool() override = default;

    // --- wiring ---
    // A template component that someone else keeps alive (its node may be a template or a live
    // scene object).
    void SetTemplate(T* objectTemplate) {
        _ownedTemplate.reset();
        m_objectTemplate = objectTemplate;
    }
    // A template tree that the pool keeps for its lifetime; the template is the T on its root.
    void SetTemplate(std::unique_ptr<engine::SceneNode> templateTree) {
        T* component = nullptr;
        if constexpr (std::is_same_v<T, engine::SceneNode>)
            component = templateTree.get(); // a pool of plain scene objects: the root itself
        else
            component = templateTree ? templateTree->GetComponent<T>() : nullptr;
        if (component == nullptr)
            throw std::invalid_argument(
                "AObjectPool::SetTemplate: the tree's root has no component of the pooled kind");
        _ownedTemplate = std::move(templateTree);
        m_objectTemplate = component;
    }
    // The scene that new copies are created in. Set it before the first Get.
    void SetScene(engine::Scene* scene) { _scene = scene; }
    void SetDisablePoolableObjects(bool disable) { m_disablePoolableObjects = disable; }
    void SetEnablePooledObjects(bool enable) { m_enablePooledObjects = enable; }

    T* ObjectTemplate() const { return m_objectTemplate; }
    engine::Scene* GetScene() const { return _scene; }
    bool DisablePoolableObjects() const { return m_disablePoolableObjects; }
    bool EnablePooledObjects() const { return m_enablePooledObjects; }

    // --- use ---
    // The objects currently handed out; a live view, not a copy.
    const IndexedSet<T>& Pooled() const { return m_pooled; }

    // Hands out the object returned longest ago, or a new copy of the template when none waits.
    T* Get() { return HandOut(Take()); }
    // The object is put at its place (and turned) while it still waits, then enabled and through
    // OnPooled: its components start where it is asked to be, so a body is not made at the spot
    // it was returned at and moved at the next step.
    T* Get(engine::Vec3 position) {
        T* obj = Take();
        PoolSteps<T>::Place(obj, position);
        return HandOut(obj);
    }
    T* Get(engine::Vec3 position, engine::Quat rotation) {
        T* obj = Take();
        PoolSteps<T>::Place(obj, position);
        PoolSteps<T>::Turn(obj, rotation);
        return HandOut(obj);
    }

    // Takes one object back; a missing, destroyed, already returned or foreign object is refused
    // with a warning and changes nothing. `obj` must be null or still in memory (a destroyed
    // object stays readable until the end of its frame).
    void Return(T* obj) {
        if (!PoolSteps<T>::AcceptsReturn(obj, m_pooled, m_returned, this))
            return;
        PoolSteps<T>::TakeBack(obj, m_disablePoolableObjects, m_pooled, m_returned, m_poolable);
        OnReturned(obj);
    }
    // Each element is checked and warned about by itself; the list is not changed.
    void Return(std::span<T* const> objs) {
        for (T* obj : objs)
            Return(obj);
    }
    // A handed-out set (this pool's own Pooled() above all) shrinks under the walk that returns
    // its elements; take everything back with ReturnAllPooled, or return a copy.
    void Return(const IndexedSet<T>& objs) = delete;
    // Takes back everything handed out, without checks and without OnReturned.
    void ReturnAllPooled() {
        PoolSteps<T>::TakeBackAll(m_disablePoolableObjects, m_pooled, m_returned, m_poolable);
    }

protected:
    AObjectPool() = default;

    // Runs at the end of every Get, once the object is enabled at its requested position and rotation.
    virtual void OnPooled(T* /*obj*/) {}
    // Runs at the end of every successful single-object Return.
    virtual void OnReturned(T* /*obj*/) {}

    T* m_objectTemplate = nullptr;

private:
    T* Take() {
        T* obj = PoolSteps<T>::TakeWaiting(m_returned, m_poolable);
        if (obj == nullptr) {
            obj = PoolSteps<T>::CreateCopy(m_objectTemplate, _scene, "AObjectPool");
            _all.Add(obj);
        }
        return obj;
    }
    T* HandOut(T* obj) {
        PoolSteps<T>::HandOut(obj, m_enablePooledObjects, m_pooled);
        OnPooled(obj);
        return obj;
    }

    bool m_disablePoolableObjects = true; // true: a returned object is deactivated
    bool m_enablePooledObjects = true;    // true: an object handed out is activated

protected:
    IndexedSet<T> m_pooled;   // handed out now
    IndexedSet<T> _all;       // every object this pool created; never shrinks
    IndexedSet<T> m_returned; // back in the pool now (same objects as m_poolable)
    RingQueue<T*> m_poolable; // waiting to go out again, returned longest ago first

private:
    std::unique_ptr<engine::SceneNode> _ownedTemplate;
    engine::Scene* _scene = nullptr;
};

} // namespace Thornvale::Commons::Pools
