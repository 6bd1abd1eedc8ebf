#pragma once
// Everything the command line decides about a run.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "app/desktop/GameHost.h"
#include "engine/scene/Scene.h"

struct LaunchOptions {
    // A headless run without --frames stops after this many frames (ten minutes of game), or,
    // with --levels, after this many per level asked for, so a level that never ends cannot keep
    // it running forever.
    static constexpr std::int64_t kDefaultHeadlessFrames = 36000;
    static constexpr std::int64_t kHeadlessFramesPerLevel = 36000;

    // Mode, seed, data folder, frame time and level limit; Session() fills in the rest.
    SessionOptions session;
    bool seedGiven = false; // --seed was on the command line
    int width = 720;        // the window, and every screenshot, in pixels; portrait like a phone
    int height = 1280;
    engine::ScreenInsets safeArea; // pixels a phone keeps for notch and home bar (--safe-area)
    bool mute = false;
    bool convertLevel = false; // print the link of --level-file or the JSON of --level-link, and quit
    bool headless = false;
    bool autoFinger = false;    // asked for
    bool noAutoFinger = false;  // refused
    bool noStartScreen = false; // play at once instead of opening on the level map
    // Frames to run, then quit; 0: until the window is closed (headless: see FrameLimit).
    std::int64_t frames = 0;
    std::filesystem::path screenshot; // PNG of the last frame, rendered off-screen
    std::filesystem::path record;     // touch timeline written at exit
    std::filesystem::path replay;     // touch timeline played instead of the live finger
    std::filesystem::path soundFile;  // the run's sound, rendered off-line into a WAV file

    // What the game session is told. Headless somebody has to play: the automatic finger does,
    // unless a timeline is replayed or it was refused.
    SessionOptions Session() const {
        SessionOptions s = session;
        s.headless = headless;
        s.timeline = replay;
        s.autoFinger = autoFinger || (headless && replay.empty() && !noAutoFinger);
        // Only a player sees the map: nobody taps it in a headless run, a replayed timeline or the
        // automatic finger's game, which play at once.
        s.startScreen = !headless && replay.empty() && !s.autoFinger && !noStartScreen;
        return s;
    }
    std::int64_t FrameLimit() const {
        if (frames > 0)
            return frames;
        if (!headless)
            return 0;
        return session.maxLevels > 0 ? kHeadlessFramesPerLevel * session.maxLevels : kDefaultHeadlessFrames;
    }

    // Every launch builds other levels unless --seed fixed them: takes `fresh` as the seed when no
    // seed was given, and returns the line that tells the player which seed plays.
    std::string ChooseSeed(std::uint32_t fresh) {
        if (!seedGiven)
            session.seed = fresh;
        const std::string seed = std::to_string(session.seed);
        return seedGiven ? "Seed " + seed + " (from --seed)"
                         : "Seed " + seed + " (--seed " + seed + " builds the same levels again)";
    }
    // A seed nobody chose: from the system's entropy source.
    static std::uint32_t FreshSeed() { return std::random_device{}(); }
};
