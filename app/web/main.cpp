// The game's page: the page's script passes its parameters as a command line (the desktop's), the
// persistent-data folder is where the page mounted the browser's storage, and the browser calls
// the frame. The exported functions are how the page reaches the game.
#include <emscripten.h>

#include <iostream>
#include <sstream>
#include <string>

#include "app/web/PageArguments.h"
#include "app/web/PageBridge.h"
#include "app/web/WebApp.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentData.h"

namespace {

// Where app/web/page/pre.js mounts the browser's storage before main runs.
constexpr const char* kStorageFolder = "/carving-army";

WebApp* app = nullptr;
std::string summary;
std::string opened;
// Where the page writes a level for carve_open_level: memory only, never the saved progress.
constexpr const char* kLevelFile = "/tmp/carve-level.json";

void RunFrame() {
    app->Frame();
    if (app->Ended())
        emscripten_cancel_main_loop();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void carve_set_paused(int paused) {
    if (app)
        app->SetHidden(paused != 0);
}

// The screen's safe area in canvas pixels (the page converts the CSS insets).
EMSCRIPTEN_KEEPALIVE void carve_set_safe_area(int top, int right, int bottom, int left) {
    engine::ScreenInsets insets;
    insets.top = top;
    insets.right = right;
    insets.bottom = bottom;
    insets.left = left;
    if (app)
        app->SetSafeArea(insets);
}

EMSCRIPTEN_KEEPALIVE void carve_start_sound() {
    if (app)
        app->StartSound();
}

EMSCRIPTEN_KEEPALIVE void carve_set_fast_forward(int on) {
    if (app)
        app->SetFastForward(on != 0);
}

// Opens in the editor the level file the page has just written at `carve.levelFile` (an imported
// file, a stored level): the loader's reason when it is refused, else empty; valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* carve_open_level() {
    opened = app ? app->OpenLevelFile(kLevelFile) : std::string("the game has not started");
    return opened.c_str();
}

// The session's report so far; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* carve_summary() {
    summary = app ? app->Summary() : std::string();
    return summary.c_str();
}

} // extern "C"

int main(int argc, char** argv) {
    // The console shows each line at its level, so a warning is not taken for an error.
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSink([](const engine::LogLine& line) { PageBridge::Log(line.level, line.text); });

    LaunchOptions options;
    const ParseOutcome parsed = PageArguments::Parse(argc, argv, options);
    if (!parsed.run) {
        // A page parameter the game refuses: the page shows why nothing plays.
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        PageBridge::Finished(parsed.exitCode, parsed.message);
        return parsed.exitCode;
    }
    if (options.session.dataFolder.empty())
        options.session.dataFolder = kStorageFolder;
    // Every save goes to the browser's storage by itself: the page may be reloaded or closed at
    // any moment after it.
    engine::PersistentData::SetWriteListener(
        [](const std::string& fileName) { PageBridge::SaveStorage(fileName); });
    app = new WebApp(options); // lives as long as the page
    std::ostringstream errors;
    if (!app->Start(errors)) {
        std::cerr << errors.str();
        PageBridge::Finished(1, errors.str());
        return 1;
    }
    emscripten_set_main_loop(&RunFrame, 0, false);
    return 0;
}
