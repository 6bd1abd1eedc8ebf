#pragma once
// What the fuzz targets that end in a played game scene share: a run that saves and reports
// into a folder of its own (never the per-user one), and a scene built from what the target
// accepted that plays a few frames, so a level that loads but cannot be built or ticked is found.
#include <filesystem>
#include <memory>
#include <string>

#include "content/GameScene.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/IAnalytics.h"
#include "engine/platform/PersistentData.h"
#include "engine/scene/Scene.h"

namespace fuzzing {

class NoAnalytics : public engine::IAnalytics {
public:
    void LevelStart(const std::string&) override {}
    void LevelFinish(const std::string&, bool, int) override {}
};

// Saves go to <temp>/<folderName>; nothing is reported.
inline void KeepTheRunToItself(const std::string& folderName) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::create_directories(folder);
    engine::PersistentData::SetPath(folder);
    engine::Analytics::Set(std::make_shared<NoAnalytics>());
}

inline void PlayAFewFrames(const GameSceneOptions& options) {
    engine::Random::Seed(1);
    auto scene = std::make_unique<engine::Scene>();
    std::unique_ptr<GameContent> content = BuildGameScene(*scene, options);
    for (int i = 0; i < 3; ++i)
        scene->Tick(1.0f / 60.0f);
    scene.reset(); // before the assets its objects use
}

} // namespace fuzzing
