#pragma once
// The clocks of one scene. `time` and `deltaTime` are scaled game time; during a physics step
// `deltaTime` reads as the fixed step.
namespace engine {

struct GameTime {
    float time = 0.0f;              // scaled seconds since the scene started
    float deltaTime = 0.0f;         // scaled seconds of this frame (the fixed step inside a physics step)
    float unscaledDeltaTime = 0.0f; // real seconds of this frame
    float unscaledTime = 0.0f;
    float fixedDeltaTime = 0.02f; // physics step
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.3333333f; // a frame never advances the game by more than this
    long frameCount = 0;
    bool inPhysicsStep = false;
};

} // namespace engine
