#include "commons/miscellaneous/SingletonScene.h"

#include <atomic>
#include <mutex>

#include "engine/core/Ref.h"

namespace Thornvale::Commons::Miscellaneous {

namespace {
// A weak reference, so a marker that is gone -- and with it, perhaps, its scene -- reads as no
// scene instead of a dangling one.
std::mutex g_lock;
engine::Ref<SingletonScene> g_current;
std::atomic<std::uint64_t> g_generation{0};
} // namespace

engine::Scene* SingletonScene::Get() {
    std::lock_guard<std::mutex> guard(g_lock);
    const SingletonScene* current = g_current.Get();
    return current != nullptr ? current->GetScene() : nullptr;
}

std::uint64_t SingletonScene::Generation() {
    return g_generation.load();
}

void SingletonScene::OnCreate() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_current = this;
    ++g_generation;
}

} // namespace Thornvale::Commons::Miscellaneous
