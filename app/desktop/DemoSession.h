#pragma once
// A small scene made of engine parts only, for testing the front end apart from the game: a
// camera, a textured quad, a lit block, a sprite that follows the finger with a burst of particles
// and a note per press, and a screen-space panel with a label.
#include <cstdint>
#include <memory>
#include <string>

#include "app/desktop/GameHost.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleEffect;
class SceneNode;
class ScreenElement;
} // namespace engine

class DemoSession : public GameSession {
public:
    // What the demo shows, so a test knows which colour belongs where.
    static constexpr engine::Rgba32 kCheckerDark{200, 90, 30, 255}; // the quad's bottom-left quarter
    static constexpr engine::Rgba32 kCheckerLight{250, 225, 170, 255};
    static constexpr engine::Vec3 kQuadCentre{0.0f, 1.0f, 0.0f};
    static constexpr float kQuadSize = 4.0f;
    static constexpr engine::Rgba kPanelColor{0.1f, 0.1f, 0.15f, 0.85f};
    static constexpr float kPanelHeight = 120.0f; // pixels, along the top of the screen
    static constexpr const char* kTitle = "关卡 1";
    // Headless, the demo ends by itself after this many frames.
    static constexpr std::int64_t kHeadlessFrames = 600;

    explicit DemoSession(const SessionOptions& options);

    engine::Scene& Scene() override { return _scene; }
    void PrepareFrame(std::int64_t frame) override;
    void Restart() override;
    bool Finished() const override;
    std::string Summary() override;

private:
    void Build();
    void LayOutInterface();
    void FollowFinger();

    SessionOptions _options;
    engine::Scene _scene;
    engine::SceneNode* _quad = nullptr;
    engine::SceneNode* _marker = nullptr;
    engine::SceneNode* _panel = nullptr;
    engine::SceneNode* _title = nullptr;
    engine::ParticleEffect* _burst = nullptr;
    engine::AudioSource* _voice = nullptr;
    std::shared_ptr<engine::AudioClip> _note;
    std::int64_t _frames = 0;
    int _presses = 0;
};

std::unique_ptr<GameSession> CreateDemoSession(const SessionOptions& options);
