#include "commons/miscellaneous/SingletonScene.h"

#include <atomic>

namespace Thornvale::Commons::Miscellaneous {

namespace {
std::atomic<engine::Scene*> g_scene{nullptr};
}

void SingletonScene::Set(engine::Scene* scene) { g_scene.store(scene); }
engine::Scene* SingletonScene::Get() { return g_scene.load(); }

} // namespace Thornvale::Commons::Miscellaneous
