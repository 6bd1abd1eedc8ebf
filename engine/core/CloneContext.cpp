#include "engine/core/CloneContext.h"

#include "engine/core/Ref.h"

namespace engine {

namespace {
thread_local CloneContext* t_current = nullptr;
}

CloneContext::CloneContext() : _outer(t_current) {
    t_current = this;
}
CloneContext::~CloneContext() {
    t_current = _outer;
}

CloneContext* CloneContext::Current() {
    return t_current;
}

Object* CloneContext::Find(const Object* source) const {
    auto it = _map.find(source);
    return it == _map.end() ? nullptr : it->second;
}

void CloneContext::RemapAll() {
    // Stop collecting before touching the references: remapping must not register new ones.
    t_current = _outer;
    for (RefBase* ref : _refs)
        ref->Remap(*this);
    _refs.clear();
}

} // namespace engine
