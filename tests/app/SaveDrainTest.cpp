// The moments a desktop run must leave nothing unwritten, since the process may end right after
// them: a swap between the game and the editor, the run's end and its destruction, and the app
// sent to the background (focus lost, minimised). A save posted in play is written by the save
// writer's thread, made slow here, and must be on disk when each of them returns.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <unistd.h>

#include <SDL.h>

#include "app/desktop/DemoSession.h"
#include "app/desktop/FrontEndLoop.h"
#include "app/desktop/GameHost.h"
#include "app/desktop/GameRun.h"
#include "app/desktop/Window.h"
#include "commons/utilities/BackgroundSaveWriter.h"
#include "commons/utilities/SaveSlot.h"
#include "commons/utilities/ScopedSaveWriter.h"
#include "commons/utilities/SerializationUtility.h"
#include "support/TemporaryDataFolder.h"

using namespace Thornvale::Commons::Utilities;

namespace {

const std::vector<std::uint8_t> kSaved{4, 2};

// A disk slow enough that a moment which did not wait would return before the file is there.
std::shared_ptr<SaveWriter> SlowDisk() {
    return std::make_shared<BackgroundSaveWriter>(
        [](const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
            ::usleep(30000);
            SerializationUtility::WriteFileAtomically(path, bytes);
        });
}

std::unique_ptr<GameSession> Demo(const SessionOptions& options) {
    return std::make_unique<DemoSession>(options);
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

} // namespace

TEST(SaveDrain, ASwapTheRunsEndAndItsDestructionReturnWithEverySaveOnDisk) {
    const struct {
        const char* name;
        std::function<void(std::unique_ptr<GameRun>&)> leave;
    } moments[] = {
        {"swap", [](std::unique_ptr<GameRun>& run) { EXPECT_TRUE(run->SwapSession()); }},
        {"end",
         [](std::unique_ptr<GameRun>& run) {
             std::ostringstream out;
             run->End(out);
         }},
        {"destroyed", [](std::unique_ptr<GameRun>& run) { run.reset(); }},
    };
    TemporaryDataFolder folder;
    ScopedSaveWriter saves(SlowDisk());
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        LaunchOptions options;
        options.headless = true;
        auto run = std::make_unique<GameRun>(options, &Demo);
        std::ostringstream errors;
        ASSERT_TRUE(run->Begin(90, 160, errors)) << errors.str();
        SaveSlot slot(std::string(moment.name) + ".data");
        slot.Post(kSaved); // as a hint seen in the last frame
        moment.leave(run);
        EXPECT_EQ(folder.Read(slot.FileName()), kSaved);
    }
}

TEST(SaveDrain, TheAppSentToTheBackgroundReturnsWithEverySaveOnDisk) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Window window;
    if (!window.Open("test", 90, 160))
        GTEST_SKIP() << "no offscreen window: " << window.Error();
    TemporaryDataFolder folder;
    ScopedSaveWriter saves(SlowDisk());
    LaunchOptions options;
    options.mute = true;
    {
        FrontEndLoop loop(options, window, &Demo);
        std::ostringstream errors;
        ASSERT_TRUE(loop.Begin(errors)) << errors.str();
        for (const SDL_WindowEventID leaving : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
            SCOPED_TRACE(leaving);
            loop.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
            loop.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
            SaveSlot slot("left-" + std::to_string(leaving) + ".data");
            slot.Post(kSaved);
            loop.HandleEvent(WindowEvent(leaving));
            EXPECT_EQ(folder.Read(slot.FileName()), kSaved);
        }
    }
    unsetenv("SDL_VIDEODRIVER");
}
