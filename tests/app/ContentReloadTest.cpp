// The game played from a content folder of its own: a bad folder stops it before it starts, the
// reload key brings a changed file into play, and a bad reload leaves the game as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/desktop/CommandLine.h"
#include "app/desktop/HeadlessRun.h"
#include "app/headless/GameSceneSession.h"
#include "army/GuyPool.h"
#include "commons/utilities/SerializationUtility.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/ShippedContent.h"
#include "engine/core/Random.h"
#include "engine/render/TextLabel.h"
#include "flow/GameManager.h"
#include "flow/PlayState.h"
#include "flow/PlayerData.h"
#include "flow/PlayerDataManager.h"
#include "level/LevelManager.h"
#include "support/LogCapture.h"
#include "support/SoilProbe.h"
#include "support/TemporaryDataFolder.h"
#include "terrain/ClippableTerrain.h"

namespace {

using json = nlohmann::json;

// A copy of the shipped content in a folder of its own (not the data folder: the save goes elsewhere).
class ContentCopy {
public:
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for several copies within one program: the first gets a name ending in "-0", the next "-1".
    ContentCopy() {
        static int counter = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("carve-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a killed run may have left a folder of this name;
        // copy_file refuses to overwrite an existing file, so the old folder has to go first.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        for (const char* name : ContentLoader::kFiles)
            std::filesystem::copy_file(ShippedContent::Folder() / name, _folder / name);
    }
    ~ContentCopy() {
        std::error_code ignored;
        // The overload taking an error code doesn't throw when the removal fails; an exception
        // leaving a destructor would end the whole test program.
        std::filesystem::remove_all(_folder, ignored);
    }
    // The object owns its folder: a second one with the same path would lose its files as soon as
    // the first was destroyed.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& Path() const { return _folder; }
    json Read(const std::string& name) const { return json::parse(std::ifstream(_folder / name)); }
    // Replaces the whole file. The stream is a temporary, closed at the end of the statement, so
    // the text has left the stream's buffer before a reload reads the file.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(_folder / name) << text;
    }

private:
    std::filesystem::path _folder;
};

struct RunResult {
    int exitCode;
    std::string output, errors;
};

// Takes the same way in as the program, arguments first and then the run, but catches both streams
// as text. The parse is checked with EXPECT because ASSERT can't be used in a function that
// returns a value.
RunResult PlayHeadless(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    EXPECT_TRUE(CommandLine::Parse(arguments, options).run);
    std::ostringstream out, errors;
    const int code = HeadlessRun(options).Run(out, errors);
    return {code, out.str(), errors.str()};
}

} // namespace

TEST(ContentReload, TheGameDoesNotStartOnBadContentAndSaysWhyInOneLine) {
    TemporaryDataFolder save;
    ContentCopy content;
    json zone = content.Read("zone.json");
    // The JSON stays well formed and only the value is out of range, so it is the range check that
    // must refuse it, naming the file and the field.
    zone["battleZone"]["maxGuysPerRow"] = 0;
    content.Write("zone.json", zone.dump());
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--content", content.Path().string()},
         "Bad content: zone.json: battleZone.maxGuysPerRow: must be from 1 to 20, is 0\n"},
        {{"--section", "NoSuchSection"},
         "No section template is named \"NoSuchSection\" in the content (its templates: TwinCaves, Cavern, "
         "Shaft, "},
    };
    for (const Case& c : cases) {
        // One level is asked for, so a run that wrongly starts would print its results and fail
        // the checks on the exit code and the output.
        std::vector<std::string> arguments{"--headless", "--data", save.Path().string(), "--levels", "1"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const RunResult run = PlayHeadless(arguments);
        EXPECT_EQ(run.exitCode, 1);
        // Only the beginning is compared, since the second message goes on with the names of
        // further templates. The count of line ends below makes sure that the rest stays on the
        // same line.
        EXPECT_EQ(run.errors.substr(0, c.error.size()), c.error) << "one line, saying why";
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_EQ(run.output, "");
    }
}

TEST(ContentReload, OneSectionOnItsOwnIsEveryLevel) {
    TemporaryDataFolder save;
    const RunResult run =
        PlayHeadless({"--headless", "--data", save.Path().string(), "--levels", "2", "--section", "Slope"});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("2 levels played, 2 won"), std::string::npos) << run.output;
}

TEST(ContentReload, AReloadPlaysTheChangedFileAndABadOneKeepsTheOldContent) {
    TemporaryDataFolder save;
    ContentCopy content;
    SessionOptions options;
    options.headless = true;
    options.contentFolder = content.Path();
    // The generator is shared by the whole program, so it is seeded before the session is built
    // and can draw from it.
    engine::Random::Seed(1);
    GameSceneSession session(options);
    session.Scene().SetScreen({720, 1280});
    // The scene builds its level once it is ticked, so some frames must pass before there is soil
    // to ask about.
    for (int i = 0; i < 5; ++i)
        session.Scene().Tick(1.0f / 60.0f);

    // Level 1 is the tutorial section, its cave 3.2 above the level's start: widen the cave.
    const engine::Vec2 beyondTheOldCave{2.2f, 3.2f};
    // Without soil here at the start, the check after the reload would pass even if the reload did
    // nothing.
    ASSERT_TRUE(
        SoilAt(*session.Content().terrain, beyondTheOldCave, session.Content().data->terrain.BlockSize()));
    json sections = content.Read("sections.json");
    sections["tutorial"]["circles"][0]["radius"] = 2.5;
    content.Write("sections.json", sections.dump(2));
    // An empty string means success; a refused reload returns the reason instead, as the second
    // half of the test uses.
    EXPECT_EQ(session.ReloadContent(), "");
    // The reload makes a new scene, which carves its level only when it starts, on this first
    // tick.
    session.Scene().Tick(1.0f / 60.0f);
    EXPECT_FALSE(
        SoilAt(*session.Content().terrain, beyondTheOldCave, session.Content().data->terrain.BlockSize()))
        << "the wider cave is carved";
    // 2.5 has an exact binary form, so the number read from the file can be compared without a
    // tolerance.
    EXPECT_EQ(session.Content().data->sections.tutorial.circles[0].radius, 2.5f);
    EXPECT_EQ(session.Scene().Screen().width, 720) << "the new scene keeps the screen";

    // The text breaks off after a key, so this reload fails while parsing, before any value can be
    // checked.
    content.Write("sections.json", "{ \"start\": ");
    LogCapture log;
    const std::string failure = session.ReloadContent();
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the message begins with these words.
    EXPECT_EQ(failure.rfind("Bad content: sections.json: ", 0), 0u) << failure;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, failure + "; the old content plays on"));
    EXPECT_EQ(session.Content().data->sections.tutorial.circles[0].radius, 2.5f)
        << "the old content plays on";
    // The old scene must also go on running after the refusal, with its wide cave still open.
    session.Scene().Tick(1.0f / 60.0f);
    EXPECT_FALSE(
        SoilAt(*session.Content().terrain, beyondTheOldCave, session.Content().data->terrain.BlockSize()));
}

// The level reached lives in memory when its save failed: a reload goes on from it rather than
// from the older file, and a restart asked before the new scene's first tick is kept (the new
// scene's start builds the level afresh).
TEST(ContentReload, AReloadAfterAFailedSaveGoesOnFromTheLevelReachedAndKeepsARestart) {
    TemporaryDataFolder save;
    Thornvale::Commons::Utilities::SerializationUtility::SaveToPersistentDataPath("player.data",
                                                                                  PlayerData{5});
    SessionOptions options;
    options.headless = true;
    engine::Random::Seed(1);
    GameSceneSession session(options);
    session.Scene().SetScreen({720, 1280});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            session.Scene().Tick(1.0f / 60.0f);
    };
    frames(1);
    while (!session.Content().levelManager->LevelComplete())
        frames(1);
    // A folder can't be opened for writing as a file, so the save can't get past its temporary
    // file and player.data keeps level 5. It has to be in place before the win below.
    std::filesystem::create_directory(save.File("player.data.tmp")); // every save fails from now on
    LogCapture log;
    // With no enemies left the level is won without a fight, and the next frame moves the player
    // from 5 to 6 in memory.
    session.Content().army.badGuys->ReturnAllPooled();
    frames(1);
    ASSERT_EQ(session.Content().playerData->CurrentLevel(), 6);

    EXPECT_EQ(session.ReloadContent(), "");
    EXPECT_EQ(session.Content().playerData->CurrentLevel(), 6) << "not the level 5 on disk";
    // Drops what the failed save may have logged, so that the count of errors below speaks only of
    // the restart.
    log.Clear();
    session.Restart();
    frames(1);
    EXPECT_FALSE(log.Has(engine::LogLevel::Error, "There's no event Play for PlayState"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The cast gives null for a state of another type, so this checks that the game really is in
    // play.
    EXPECT_NE(dynamic_cast<const PlayState*>(session.Content().gameManager->CurrentState()), nullptr);
    EXPECT_EQ(session.Content().levelText->text, "关卡 6");
}

TEST(ContentReload, TheCommandLineTakesAContentFolderAndASection) {
    TemporaryDataFolder folder;
    LaunchOptions options;
    ASSERT_TRUE(
        CommandLine::Parse({"--content", folder.Path().string(), "--section", "Cavern"}, options).run);
    EXPECT_EQ(options.Session().contentFolder, folder.Path());
    EXPECT_EQ(options.Session().section, "Cavern");
    // Fresh options, so nothing from the accepted arguments above can affect how the folder that
    // doesn't exist is judged.
    LaunchOptions missing;
    EXPECT_FALSE(CommandLine::Parse({"--content", (folder.Path() / "nowhere").string()}, missing).run);
}
