#pragma once
// Base of everything that can be destroyed while others still refer to it (scene nodes,
// components, assets). Each object owns a small shared "life" record; weak references (Ref<T>)
// hold that record, so a reference to a destroyed object reads as null instead of dangling.
#include <memory>

namespace engine {

class Object;

struct ObjectLife {
    Object* object = nullptr; // null once the object is destroyed
};

class Object {
public:
    Object();
    // A copy is a new object with a life of its own; nothing of the source's identity is shared.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsAlive() const { return _life->object != nullptr; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    // Turns every weak reference to this object into null. Idempotent.
    void MarkDestroyed() { _life->object = nullptr; }

private:
    std::shared_ptr<ObjectLife> _life;
};

// True when `o` is set and not destroyed.
inline bool IsValid(const Object* o) {
    return o != nullptr && o->IsAlive();
}

} // namespace engine
