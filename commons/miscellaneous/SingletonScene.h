#pragma once
// Marks the scene that singletons live in: ASingleton<T>::Instance() looks for its T in the scene
// of the live SingletonScene component and creates one there when none is found. The engine keeps
// no list of loaded scenes, so whoever builds the running scene puts one on any of its nodes (the
// game's scene builder does). The latest one to enter a scene is the one that counts; once it is
// gone -- destroyed, or torn down with its scene -- singletons have no scene until another enters.
//
// Singletons belong to the running scene: each SingletonScene that enters starts them afresh (no
// instance known, not shutting down), so a program that runs one scene after another, a test run
// or a tool, has working singletons in each.
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class Scene;
}

namespace Thornvale::Commons::Miscellaneous {

class SingletonScene : public engine::Component {
    ENGINE_COMPONENT(SingletonScene)
public:
    // The running scene, or null when no SingletonScene is alive in a scene.
    static engine::Scene* Get();
    // Counts the SingletonScenes that have entered a scene; a singleton whose state belongs to an
    // older one starts afresh.
    static std::uint64_t Generation();

protected:
    void OnCreate() override;
};

} // namespace Thornvale::Commons::Miscellaneous
