#pragma once
// A pool of scene components that code creates for itself (one per level-section template, for
// instance). It follows the rules of the asset pool Thornvale::Commons::Pools::AObjectPool<T> --
// first returned, first out; the same three return warnings; nothing destroyed -- but has no
// hooks, no list Return and no record of every object it created.
//
// New copies go into the scene given to the constructor or SetScene, or else into the template's
// own scene when the template is a live scene object.

#include "commons/pools/IndexedSet.h"
#include "commons/pools/PoolSteps.h"
#include "commons/pools/RingQueue.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Scene.h"

template <class T> class ObjectPool {
public:
    ObjectPool(T* objectTemplate, bool disablePoolableObjects, bool enablePooledObjects,
               engine::Scene* scene = nullptr)
        : _objectTemplate(objectTemplate), _disablePoolableObjects(disablePoolableObjects),
          _enablePooledObjects(enablePooledObjects), _scene(scene) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&&) = default;
    ObjectPool& operator=(ObjectPool&&) = default;

    void SetScene(engine::Scene* scene) { _scene = scene; }
    T* ObjectTemplate() const { return _objectTemplate; }

    // The objects currently handed out; a live view, not a copy.
    const Thornvale::Commons::Pools::IndexedSet<T>& Pooled() const { return _pooled; }

    T* Get() { return HandOut(Take()); }
    // Placed (and turned) before it is enabled, as the asset pool does.
    T* Get(engine::Vec3 position) {
        T* obj = Take();
        Steps::Place(obj, position);
        return HandOut(obj);
    }
    T* Get(engine::Vec3 position, engine::Quat rotation) {
        T* obj = Take();
        Steps::Place(obj, position);
        Steps::Turn(obj, rotation);
        return HandOut(obj);
    }

    // A missing, destroyed, already returned or foreign object is refused with a warning.
    void Return(T* o) {
        if (!Steps::AcceptsReturn(o, _pooled, _returned, nullptr))
            return;
        Steps::TakeBack(o, _disablePoolableObjects, _pooled, _returned, _poolable);
    }
    void ReturnAllPooled() { Steps::TakeBackAll(_disablePoolableObjects, _pooled, _returned, _poolable); }

private:
    T* Take() {
        T* obj = Steps::TakeWaiting(_returned, _poolable);
        return obj ? obj : Steps::CreateCopy(_objectTemplate, _scene, "ObjectPool");
    }
    T* HandOut(T* obj) {
        Steps::HandOut(obj, _enablePooledObjects, _pooled);
        return obj;
    }

    using Steps = Thornvale::Commons::Pools::PoolSteps<T>;

    T* _objectTemplate;
    bool _disablePoolableObjects;
    bool _enablePooledObjects;
    Thornvale::Commons::Pools::IndexedSet<T> _pooled;
    Thornvale::Commons::Pools::IndexedSet<T> _returned;
    Thornvale::Commons::Pools::RingQueue<T*> _poolable;
    engine::Scene* _scene;
};
