#pragma once
// Helpers on top of the engine's scene objects.
#include "engine/scene/SceneNode.h"

namespace Thornvale::Commons::Extensions {

class SceneObjectExtensions {
public:
    SceneObjectExtensions() = delete;

    // The object's component of kind T, added first when it has none.
    template <class T> static T* GetOrAddComponent(engine::SceneNode& node) {
        if (T* existing = node.GetComponent<T>())
            return existing;
        return node.AddComponent<T>();
    }
};

} // namespace Thornvale::Commons::Extensions
