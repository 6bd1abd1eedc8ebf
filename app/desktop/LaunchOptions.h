#pragma once
// Everything the command line decides about a run.
#include <cstdint>
#include <filesystem>

#include "app/desktop/GameHost.h"
#include "engine/scene/Scene.h"

struct LaunchOptions {
    static constexpr std::int64_t kDefaultHeadlessFrames = 36000; // ten minutes of game

    // Mode, seed, data folder, frame time and level limit; Session() fills in the rest.
    SessionOptions session;
    int width = 720; // the window, and every screenshot, in pixels; portrait like a phone
    int height = 1280;
    engine::ScreenInsets safeArea; // pixels a phone keeps for notch and home bar (--safe-area)
    bool mute = false;
    bool headless = false;
    bool autoFinger = false;   // asked for
    bool noAutoFinger = false; // refused
    // Frames to run, then quit; 0: until the window is closed (headless: kDefaultHeadlessFrames,
    // or until the session is finished).
    std::int64_t frames = 0;
    std::filesystem::path screenshot; // PNG of the last frame, rendered off-screen
    std::filesystem::path record;     // touch timeline written at exit
    std::filesystem::path replay;     // touch timeline played instead of the live finger

    // What the game session is told. Headless somebody has to play: the automatic finger does,
    // unless a timeline is replayed or it was refused.
    SessionOptions Session() const {
        SessionOptions s = session;
        s.headless = headless;
        s.timeline = replay;
        s.autoFinger = autoFinger || (headless && replay.empty() && !noAutoFinger);
        return s;
    }
    std::int64_t FrameLimit() const { return frames > 0 ? frames : (headless ? kDefaultHeadlessFrames : 0); }
};
