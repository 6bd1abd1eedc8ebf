#pragma once
// The scene in which singletons look for their instance and create it when missing. The engine
// has no global list of loaded scenes, so whoever builds the running scene names it here once
// (the game's start-up, a test's fixture).
namespace engine {
class Scene;
}

namespace Thornvale::Commons::Miscellaneous {

class SingletonScene {
public:
    SingletonScene() = delete;

    static void Set(engine::Scene* scene);
    static engine::Scene* Get();
};

} // namespace Thornvale::Commons::Miscellaneous
