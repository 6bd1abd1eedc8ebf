#pragma once
// Weak, checkable reference to an engine object. Reads as null once the target is destroyed.
// Copying a Ref while a node tree is being copied registers it for re-pointing into the copy,
// which is how a template's inner references end up pointing inside each of its copies.
#include <cstddef>
#include <memory>

#include "engine/core/CloneContext.h"
#include "engine/core/Object.h"

namespace engine {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* target) : _target(target), _life(target ? target->Life() : nullptr) {}
    RefBase(const RefBase& other) : _target(other._target), _life(other._life) { NoteCopy(); }
    RefBase& operator=(const RefBase& other) {
        _target = other._target;
        _life = other._life;
        return *this;
    }

    Object* GetObject() const { return (_life && _life->object) ? _target : nullptr; }
    // Re-point to the copy of the current target, if the context copied it.
    void Remap(const CloneContext& ctx) {
        if (!_target)
            return;
        if (Object* copy = ctx.Find(_target)) {
            _target = copy;
            _life = copy->Life();
        }
    }

protected:
    Object* RawTarget() const { return _target; }

private:
    void NoteCopy() {
        if (CloneContext* ctx = CloneContext::Current())
            ctx->NoteCopiedRef(this);
    }

    Object* _target = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
};

} // namespace engine
