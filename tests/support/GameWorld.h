#pragma once
// The real game scene in a fresh data folder, with the analytics reports recorded in memory:
// what the game tests play in. Frames are 1/60 s, the default frame time of the front end.
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/IAnalytics.h"
#include "engine/scene/Scene.h"
#include "support/TemporaryDataFolder.h"

class RecordingAnalytics : public engine::IAnalytics {
public:
    struct Report {
        bool finish;
        std::string level;
        bool completed;
        int score;
        bool operator==(const Report&) const = default;
    };
    void LevelStart(const std::string& level) override { reports.push_back({false, level, false, 0}); }
    void LevelFinish(const std::string& level, bool completed, int score) override {
        reports.push_back({true, level, completed, score});
    }
    std::vector<Report> reports;
};

class GameWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `build` false: the data folder and analytics only, so a test can prepare the save first.
    explicit GameWorld(bool build = true, std::uint32_t seed = 1) : _seed(seed) {
        engine::Analytics::Set(analytics);
        if (build)
            Build();
    }
    ~GameWorld() {
        scene.reset(); // the scene goes before the assets its objects use
        content.reset();
        engine::Analytics::Set(nullptr);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void Build(bool advert = false) {
        engine::Random::Seed(_seed);
        scene = std::make_unique<engine::Scene>();
        GameSceneOptions options;
        options.data = data;
        options.levelSeed = _seed; // as a session with this seed builds its levels
        content = advert ? BuildAdvertScene(*scene, options) : BuildGameScene(*scene, options);
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            scene->Tick(kFrame);
    }

    std::shared_ptr<const GameData> data; // the content to build from; null: the shipped content
    TemporaryDataFolder folder;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<GameContent> content;
    std::unique_ptr<engine::Scene> scene;

private:
    std::uint32_t _seed;
};
