#pragma once
// Base of a scene component of which one instance is reachable from anywhere: ASingleton<T>::
// Instance() finds an active T in the running scene (the one a SingletonScene component marks)
// or creates one there on a new object named "<full type name> (Singleton)". T derives from
// ASingleton<T> and declares ENGINE_COMPONENT(T); if it overrides OnDestroyed or OnQuit it calls
// this base's version.
//
// Once any T is destroyed, or the application quits, the singleton is shutting down for the rest
// of that running scene: Instance() warns and returns null, so nothing re-creates an instance
// while the scene is torn down. A new running scene (a new SingletonScene) starts afresh. The
// lookup runs under a lock so that concurrent first calls create at most one instance; the scene
// work inside still belongs on the main thread. The lock is recursive, because a T created here
// may ask for Instance() from its own creation hook.
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "commons/miscellaneous/SingletonScene.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

namespace Thornvale::Commons::Miscellaneous {

template <class T> class ASingleton : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        FollowTheRunningScene();
        if (m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + FullTypeName() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        if (!m_instance)
            m_instance = FindActive();
        if (!m_instance)
            m_instance = Create();
        return m_instance.Get();
    }

    // The singleton's full C++ type name, as used for the created object's name.
    static std::string FullTypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }

protected:
    void OnDestroyed() override { ShutDown(); }
    void OnQuit() override { ShutDown(); }

private:
    static void ShutDown() {
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        FollowTheRunningScene();
        m_ShuttingDown = true;
    }

    // State left from an earlier running scene does not hold in this one.
    static void FollowTheRunningScene() {
        const std::uint64_t generation = SingletonScene::Generation();
        if (generation == m_generation)
            return;
        m_generation = generation;
        m_ShuttingDown = false;
        m_instance = nullptr;
    }

    static T* FindActive() {
        engine::Scene* scene = SingletonScene::Get();
        if (scene == nullptr)
            return nullptr;
        std::vector<T*> found;
        scene->FindComponents<T>(found);
        for (T* t : found)
            if (t->Node().ActiveInHierarchy())
                return t;
        return nullptr;
    }

    static T* Create() {
        engine::Scene* scene = SingletonScene::Get();
        if (scene == nullptr) {
            engine::Log::Error("[Singleton] No scene to create '" + FullTypeName() +
                               "' in: put a SingletonScene component in the running scene.");
            return nullptr;
        }
        // The engine has a single scene for the whole run, so the object survives by itself.
        engine::SceneNode* node = scene->CreateNode(FullTypeName() + " (Singleton)");
        return node->AddComponent<T>();
    }

    // m_Lock guards the other three.
    static inline bool m_ShuttingDown = false;
    static inline std::recursive_mutex m_Lock;
    static inline engine::Ref<T> m_instance;
    static inline std::uint64_t m_generation = 0; // the SingletonScene the two above belong to
};

} // namespace Thornvale::Commons::Miscellaneous
