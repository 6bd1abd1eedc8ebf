/*
 * Turns the program's arguments into LaunchOptions with CLI11. Describe ties the options to fields
 * of the caller's struct, and Parse then lets the library fill them in, check them and report
 * trouble by exception. Help and mistakes both arrive as exceptions, which become a ParseOutcome
 * with an exit code and a text instead of console output. The overload for a list of strings
 * builds an argv from it and goes through the same path.
 */
#include "app/desktop/CommandLine.h"

#include <CLI/CLI.hpp>

#include <sstream>
#include <string>

#include "app/headless/GameSceneSession.h"

namespace {

// Options are bound to the fields of o by reference, in the lambdas too, so o must live until the
// parse is done. An option that isn't given leaves its field as it was, which is how the defaults
// in LaunchOptions survive; the defaults named in the help texts are only described here, not set.
void Describe(CLI::App& app, LaunchOptions& o) {
    app.add_option("--width", o.width, "Window (and screenshot) width in pixels")
        ->check(CLI::Range(64, 8192));
    app.add_option("--height", o.height, "Window (and screenshot) height in pixels")
        ->check(CLI::Range(64, 8192));
    app.add_option_function<std::vector<int>>(
           "--safe-area",
           [&o](const std::vector<int>& px) {
               // The lower bound of expected(2, 4) makes px[0] and px[1] certain to exist; left
               // and right are optional and count as 0. So "40,20" gives {40, 20, 0, 0} and
               // "40,20,8" gives {40, 20, 8, 0}.
               o.safeArea = {px[0], px[1], px.size() > 2 ? px[2] : 0, px.size() > 3 ? px[3] : 0};
           },
           "Pixels kept free for a phone's notch and home bar: TOP,BOTTOM[,LEFT,RIGHT]")
        ->delimiter(',')
        ->expected(2, 4)
        ->check(CLI::Range(0, 2048))
        ->type_name("PIXELS");
    app.add_option(
        "--data", o.session.dataFolder,
        "Folder for the save file and analytics (default: the per-user folder; headless: a temporary "
        "folder that is removed at the end, so a headless run keeps no progress)");
    app.add_option_function<std::string>(
           "--mode",
           [&o](const std::string& mode) {
               // The IsMember check below turns away other words before this runs, so whatever
               // isn't "advert" here is "game". A new mode needs a change in both places.
               o.session.mode = mode == "advert" ? GameMode::Advert : GameMode::Game;
           },
           "game (default), or advert: the endless mode for recordings")
        ->check(CLI::IsMember({"game", "advert"}))
        ->type_name("MODE");
    app.add_option("--seed", o.session.seed,
                   "Seed of the random generator, for levels that can be built again (default: a fresh seed "
                   "each launch; the game prints the one it uses)");
    app.add_flag("--mute", o.mute, "No sound");
    app.add_flag(
        "--headless", o.headless,
        "No window: run the scene off-screen with a fixed frame time (needed where there is no display)");
    app.add_option("--frames", o.frames,
                   "Frames to run, then quit (headless default: " +
                       std::to_string(LaunchOptions::kDefaultHeadlessFrames) + ", ten minutes of game, or " +
                       std::to_string(LaunchOptions::kHeadlessFramesPerLevel) +
                       " per level asked for with --levels)")
        ->check(CLI::PositiveNumber);
    // Both bounds are allowed: from 0.001 (1000 frames per second of game) to 0.1 (10 frames per
    // second).
    app.add_option("--frame-time", o.session.frameTime, "Seconds of game per frame")
        ->check(CLI::Range(0.001f, 0.1f));
    app.add_option("--screenshot", o.screenshot, "Render the last frame off-screen into this PNG file");
    app.add_option(
        "--sound-file", o.soundFile,
        "Render the run's sound off-line, frame by frame, into this WAV file (32-bit float, mono, 44.1 kHz)");
    app.add_option(
        "--record", o.record,
        "Write the live finger's touches (the mouse, a touch screen) into this touch-timeline file; the "
        "automatic finger's are not recorded");
    // Two names for one option, so either fills the same field. The file must exist already when
    // the arguments are parsed.
    app.add_option("--replay,--timeline", o.replay,
                   "Play this touch-timeline file instead of the live finger")
        ->check(CLI::ExistingFile);
    // The option is kept in a variable because --no-auto-finger has to name it in excludes; giving
    // both flags is a parse error.
    CLI::Option* autoFinger =
        app.add_flag("--auto-finger", o.autoFinger,
                     "Let the automatic finger dig (default when headless without --replay); it gives up and "
                     "restarts a level in which no soldier is won or lost for " +
                         std::to_string(GameSceneSession::kStallFrames) + " frames");
    app.add_flag("--no-auto-finger", o.noAutoFinger, "Never let the automatic finger dig")
        ->excludes(autoFinger);
    app.add_flag("--no-start-screen", o.noStartScreen, "Play at once instead of opening on the level map");
    app.add_option("--content", o.session.contentFolder,
                   "Play the content files of this folder (default: the game's own; F5 reloads them)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--section", o.session.section, "Play every level as this one section template and a zone")
        ->type_name("NAME");
    app.add_option("--level", o.session.startLevel,
                   "Start at this level instead of the saved one; a game started so writes no save")
        ->check(CLI::Range(1, 1000000))
        ->type_name("N");
    app.add_option("--level-link", o.session.levelLink,
                   "Play the hand-made level of this link text (the page's link= parameter); writes no save")
        ->type_name("TEXT");
    app.add_option("--level-file", o.session.levelFile,
                   "Play the hand-made level of this file (the editor's JSON); writes no save")
        ->check(CLI::ExistingFile);
    app.add_flag("--editor", o.session.editor,
                 "Open the level editor (with the level of --level-link or --level-file, if given)");
    app.add_flag("--convert-level", o.convertLevel,
                 "Print the link text of --level-file, or the JSON of --level-link, and quit");
    app.add_option("--levels", o.session.maxLevels,
                   "Finish after this many levels were played to an end (within the --frames limit)")
        ->check(CLI::PositiveNumber);
}

} // namespace

// argv[0] is taken as the program's name and not read as an option. When the outcome says not to
// run, options may already hold some of the values, so they shouldn't be used then.
ParseOutcome CommandLine::Parse(int argc, const char* const* argv, LaunchOptions& options) {
    CLI::App app{
        "Carving army: carve tunnels through the soil and lead the army through them.\n"
        "Controls: left mouse button or touch = finger, Space = camera shake, F1 = debug overlay,\n"
        "P = pause, N = one frame while paused, F = fast-forward, R = restart the level,\n"
        "F5 = reload the content files and restart the level, M = sound, music and vibration off or\n"
        "on (the pause window's switches, kept for the next start), E = the level editor and back to\n"
        "the game, Esc = quit."};
    Describe(app, options);
    // Handed to app.exit so that its text lands here and the caller chooses where to print it.
    std::ostringstream out, err;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help comes this way as well, with code 0 and its text in out. A mistake,
        // such as --width 10 against the range from 64, gives a nonzero code and its text in err.
        const int code = app.exit(error, out, err);
        return ParseOutcome{false, code, code == 0 ? out.str() : err.str()};
    }
    // The value alone can't tell a seed the player typed from the field's default, so the option's
    // occurrences are counted. This has to come after the parse.
    options.seedGiven = app.count("--seed") > 0;
    return ParseOutcome{};
}

ParseOutcome CommandLine::Parse(const std::vector<std::string>& arguments, LaunchOptions& options) {
    // Fills the place of the program's name; without it the first real argument would be skipped.
    std::vector<const char*> argv{"carving-army"};
    // The pointers refer to the caller's strings, which outlive the call below. An empty list
    // leaves just the name, so the game runs with its defaults.
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    return Parse(static_cast<int>(argv.size()), argv.data(), options);
}
