// The game's executable: a window when a display is there, or with --headless the same scene
// off-screen. Without a display and without --headless it says how to run headless and stops.
#include <iostream>

#include "app/desktop/CommandLine.h"
#include "app/desktop/DesktopApp.h"
#include "app/desktop/HeadlessRun.h"
#include "app/desktop/LevelLinkTool.h"
#include "commons/utilities/BackgroundSaveWriter.h"
#include "commons/utilities/ScopedSaveWriter.h"

int main(int argc, char** argv) {
    // Saves are written on a thread of their own, so no frame waits for the disk; every way out
    // of main drains them first.
    using namespace Thornvale::Commons::Utilities;
    const ScopedSaveWriter saves(std::make_shared<BackgroundSaveWriter>());
    LaunchOptions options;
    const ParseOutcome parsed = CommandLine::Parse(argc, argv, options);
    if (!parsed.run) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    if (options.convertLevel)
        return LevelLinkTool::Convert(options.session, std::cout, std::cerr);
    const std::string seedLine = options.ChooseSeed(LaunchOptions::FreshSeed());
    if (options.headless) {
        std::cout << seedLine << "\n";
        return HeadlessRun(options).Run(std::cout, std::cerr);
    }
    DesktopApp app(options);
    if (!app.OpenWindow()) {
        std::cerr << DesktopApp::NoDisplayMessage(argc > 0 ? argv[0] : "carving-army", app.WindowError());
        return DesktopApp::kNoDisplayExitCode;
    }
    std::cout << seedLine << "\n";
    return app.Run(std::cout, std::cerr);
}
