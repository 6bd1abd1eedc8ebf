#pragma once
// While a node tree is being copied, every weak reference that gets copied registers itself here.
// When the copy is complete, references that pointed inside the source tree are re-pointed to the
// matching object of the copy; references to anything outside (shared assets, other scene objects)
// are kept as they are.
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class RefBase;

class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // The innermost context of this thread, or null outside any copy.
    static CloneContext* Current();

    void MapObject(const Object* source, Object* copy) { _map[source] = copy; }
    void NoteCopiedRef(RefBase* ref) { _refs.push_back(ref); }
    Object* Find(const Object* source) const;
    // Re-points every registered reference; call once, after the whole tree is copied.
    void RemapAll();

private:
    std::unordered_map<const Object*, Object*> _map;
    std::vector<RefBase*> _refs;
    CloneContext* _outer;
};

} // namespace engine
