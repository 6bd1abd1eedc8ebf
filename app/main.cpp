// The game's executable: a window when a display is there, otherwise (or with --headless) the same
// scene off-screen, ending with a screenshot that says where it went.
#include <iostream>

#include "app/desktop/CommandLine.h"
#include "app/desktop/DesktopApp.h"
#include "app/desktop/HeadlessRun.h"
#include "engine/platform/PersistentData.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    const ParseOutcome parsed = CommandLine::Parse(argc, argv, options);
    if (!parsed.run) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    if (!options.headless) {
        DesktopApp app(options);
        if (app.OpenWindow()) return app.Run(std::cout, std::cerr);
        std::cerr << "No window (" << app.WindowError() << "): playing headless instead.\n";
        options.headless = true;
        if (options.screenshot.empty()) {
            const std::filesystem::path folder =
                options.session.dataFolder.empty() ? engine::PersistentData::Path() : options.session.dataFolder;
            options.screenshot = folder / "screenshot.png";
        }
    }
    return HeadlessRun(options).Run(std::cout, std::cerr);
}
