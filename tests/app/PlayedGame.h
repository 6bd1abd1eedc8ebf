#pragma once
// The real game as the front end runs it, for tests that look at what a player sees: a session
// of the game mode at a screen size (and safe area), with the frame stepper that feeds it touches.
#include <memory>

#include "app/desktop/FrameStepper.h"
#include "app/headless/GameSceneSession.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "level/LevelManager.h"
#include "support/TemporaryDataFolder.h"

class PlayedGame {
public:
    explicit PlayedGame(engine::ScreenSize screen, bool autoFinger = false, std::uint32_t seed = 1) {
        engine::Analytics::Set(nullptr);
        engine::Random::Seed(seed);
        SessionOptions options;
        options.dataFolder = folder.Path();
        options.autoFinger = autoFinger;
        session = std::make_unique<GameSceneSession>(options);
        session->Scene().SetScreen(screen);
        stepper = std::make_unique<FrameStepper>(*session, options.frameTime);
        // The level is built a piece a frame: step until it is whole, its army placed and the
        // interface laid out.
        stepper->Step(nullptr);
        while (!session->Content().levelManager->LevelComplete())
            stepper->Step(nullptr);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            stepper->Step(nullptr);
    }
    engine::Scene& Scene() { return session->Scene(); }
    const GameContent& Content() const { return session->Content(); }

    TemporaryDataFolder folder;
    std::unique_ptr<GameSceneSession> session;
    std::unique_ptr<FrameStepper> stepper;
};
