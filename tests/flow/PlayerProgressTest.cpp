// The progress file beside the save: what is written reads back the same, anything Write would
// not have written is refused with the line it stands on, and the manager keeps an unreadable file
// aside, starts afresh without one and carries the switches into the player's settings.
#include "flow/PlayerProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "commons/utilities/BackgroundSaveWriter.h"
#include "commons/utilities/ScopedSaveWriter.h"
#include "commons/utilities/SerializationUtility.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/scene/Scene.h"
#include "flow/ProgressManager.h"
#include "support/LogCapture.h"
#include "support/ScriptedWrites.h"
#include "support/TemporaryDataFolder.h"

using namespace std::literals;

namespace {

// Stars are listed from level 1, so level 3 has none although level 4 has one: a gap in the middle
// has to survive writing and parsing. Only music differs from the default switches.
PlayerProgress Sample() {
    PlayerProgress p;
    p.stars = {3, 2, 0, 1};
    p.settings.music = false;
    p.hintsSeen = {"dig", "recruits"};
    return p;
}

// Gives an empty string when the file cannot be opened, so a missing file fails the comparisons
// below instead of stopping the test.
std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(PlayerProgress, WhatIsWrittenReadsBackTheSame) {
    PlayerProgress many;
    // level % 4 runs through 1, 2, 3, 0, so every star count a level can have appears many times
    // over.
    for (int level = 1; level <= 500; ++level)
        many.RecordStars(level, level % 4);
    many.settings = {false, false, false};
    for (const PlayerProgress& p : {PlayerProgress{}, Sample(), many})
        EXPECT_EQ(PlayerProgress::Parse(p.Write()), p);
    // Lines may come in any order, with Windows line ends, and be left out.
    const PlayerProgress shuffled = PlayerProgress::Parse(
        "carving-army progress 1\r\nmusic 0\r\n\r\nhints recruits dig\r\nstars 3 2 0 1\r\n");
    // The text has no sound or vibration line, so equality also shows that a switch left out keeps
    // its default. The hints stand in the opposite order to Sample's, which makes no difference.
    EXPECT_EQ(shuffled, Sample());
}

TEST(PlayerProgress, AnythingElseIsRefusedWithItsLine) {
    const struct {
        // A string_view keeps the length of the case with a NUL inside. As a plain C string it
        // would end at the NUL and read as the valid hint "a".
        std::string_view text;
        const char* says;
    } cases[] = {
        {"", "empty"},
        {"\xff\xfe garbage", "not a progress file"},
        {"carving-army progress 2\n", "version \"2\""},
        {"carving-army progress one\n", "not a number"},
        {"carving-army progress 1\nstars 3 4\n", "line 2"},
        {"carving-army progress 1\nstars -1\n", "not a number"},
        {"carving-army progress 1\nstars 99999999999999999999\n", "not a number"},
        {"carving-army progress 1\nsound 2\n", "not a number"},
        {"carving-army progress 1\nsound\n", "one value"},
        {"carving-army progress 1\nmusic 1\nmusic 0\n", "a second"},
        {"carving-army progress 1\nhints Dig\n", "hint's name"},
        {"carving-army progress 1\nhints a\0b\n"sv, "hint's name"},
        {"carving-army progress 1\nlevel 5\n", "unknown line"},
    };
    // Caught by hand because the message matters as well as the type; an exception of another type
    // is not caught here and fails the test.
    for (const auto& c : cases) {
        try {
            PlayerProgress::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const PlayerProgress::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.text << " -> " << error.what();
        }
    }
    // The loop includes kMaxLevels itself, so the line holds one value more than the limit, each
    // of them valid alone.
    std::string tooMany = "carving-army progress 1\nstars";
    for (std::size_t i = 0; i <= PlayerProgress::kMaxLevels; ++i)
        tooMany += " 1";
    EXPECT_THROW(PlayerProgress::Parse(tooMany), PlayerProgress::FormatError);
}

TEST(PlayerProgress, StarsKeepTheBestOfEachLevel) {
    PlayerProgress p;
    EXPECT_TRUE(p.RecordStars(3, 2));
    EXPECT_FALSE(p.RecordStars(3, 1)) << "a worse run keeps the better stars";
    // 9 is cut to 3, which still beats the 2 stored, so the call reports an improvement.
    EXPECT_TRUE(p.RecordStars(3, 9));
    EXPECT_EQ(p.StarsOf(3), 3) << "clamped to three";
    EXPECT_EQ(p.StarsOf(1), 0);
    EXPECT_EQ(p.StarsOf(0), 0);
    // Level 4 lies past the last level recorded and reads as no stars, just like level 1, which
    // was skipped.
    EXPECT_EQ(p.StarsOf(4), 0);
    EXPECT_FALSE(p.RecordStars(0, 3));
    // Levels run from 1 to kMaxLevels; the first number outside either end is refused and reported
    // as no change.
    EXPECT_FALSE(p.RecordStars(static_cast<int>(PlayerProgress::kMaxLevels) + 1, 3));
}

TEST(ProgressManager, LoadsSavesAndKeepsAnUnreadableFileAside) {
    TemporaryDataFolder folder;
    LogCapture log;
    const std::filesystem::path file = folder.Path() / PlayerProgress::kFileName;
    // The settings are shared by the whole process, so they are put back to their defaults before
    // the manager reads or changes them.
    engine::PlayerSettings::Current() = {};
    {
        // Each block is one run of the game: the manager loads the file when it is added, and the
        // scene ends with the block.
        engine::Scene scene;
        auto* manager = scene.CreateNode("progress")->AddComponent<ProgressManager>();
        EXPECT_EQ(manager->Progress(), PlayerProgress{}) << "a first start";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        manager->RecordStars(1, 2);
        manager->MarkHintSeen("dig");
        engine::PlayerSettings::Current().vibration = false;
        manager->SettingsChanged();
    }
    PlayerProgress expected;
    expected.stars = {2};
    expected.hintsSeen = {"dig"};
    expected.settings.vibration = false;
    EXPECT_EQ(PlayerProgress::Parse(Text(file)), expected) << "every change was written at once";

    // Back to defaults, vibration on, so that the switch found off below can only have come from
    // the file.
    engine::PlayerSettings::Current() = {};
    {
        engine::Scene scene;
        auto* manager = scene.CreateNode("progress")->AddComponent<ProgressManager>();
        EXPECT_EQ(manager->Progress(), expected);
        EXPECT_FALSE(engine::PlayerSettings::Current().vibration) << "the saved switch is in force";
    }

    // Seven stars is out of range, so the file is refused as a whole. The temporary stream closes
    // at the end of this statement, before the next manager loads the file.
    std::ofstream(file) << "carving-army progress 1\nstars 7\n";
    {
        engine::Scene scene;
        auto* manager = scene.CreateNode("progress")->AddComponent<ProgressManager>();
        EXPECT_EQ(manager->Progress(), PlayerProgress{});
    }
    // The log is not cleared in this test, so the count also shows that the two earlier starts
    // gave no warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Text(folder.Path() / "progress.data.unreadable"), "carving-army progress 1\nstars 7\n")
        << "kept for rescue, as the save is";
}

// With the desktop's writer, stars and hints won in play are posted without waiting; a start
// meanwhile reads them; a failed write is logged once, on a frame after it is known; a switch
// changed waits for its write, so its caller hears of the failure at once.
TEST(ProgressManager, ChangesInPlayArePostedAndTheirFailureIsLoggedOnALaterFrame) {
    using namespace Thornvale::Commons::Utilities;
    TemporaryDataFolder folder;
    LogCapture log;
    engine::PlayerSettings::Current() = {};
    ScriptedWrites writes;
    // Declared after writes and before the scene: destruction runs in reverse, so the scene goes
    // first and the writer is gone before the scripted function it calls.
    ScopedSaveWriter saves(
        std::make_shared<BackgroundSaveWriter>(writes.Function(&SerializationUtility::WriteFileAtomically)));
    engine::Scene scene;
    auto* manager = scene.CreateNode("progress")->AddComponent<ProgressManager>();
    // Both are set before the first change, so the write of the stars is the one held, and writes
    // to this file fail until Mend.
    writes.HoldNext();
    writes.Fail(folder.File(PlayerProgress::kFileName));
    manager->RecordStars(1, 2);
    // Once the first write is known to be held, the hint's post must queue behind it; without this
    // wait the order would depend on the threads.
    writes.WaitUntilHeld();
    manager->MarkHintSeen("dig"); // waits behind the stars, and replaces nothing but its own file's post
    {
        engine::Scene other;
        EXPECT_EQ(
            other.CreateNode("progress")->AddComponent<ProgressManager>()->Progress().hintsSeen.count("dig"),
            1u)
            << "a start reads what was posted";
    }
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    writes.Release();
    // Waits until the writer has finished its queue, so the failure is known before the next tick
    // looks for it.
    saves.Writer().Drain();
    scene.Tick(1.0f / 60.0f);
    // A second tick shows that the failure is not logged again on later frames.
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the last post's answer, told once";
    EXPECT_EQ(log.lines.back().text.rfind("Could not save the progress: ", 0), 0u) << log.lines.back().text;

    engine::PlayerSettings::Current().music = false;
    // The file is still set to fail, and the result comes back from the call itself with no tick
    // in between.
    EXPECT_FALSE(manager->SettingsChanged()) << "answered at once";
    writes.Mend(folder.File(PlayerProgress::kFileName));
    engine::PlayerSettings::Current().sound = false;
    EXPECT_TRUE(manager->SettingsChanged());
    // The file matches the whole progress in memory, so the stars, the hint and the music switch
    // whose writes failed are all carried by this one.
    EXPECT_EQ(PlayerProgress::Parse(Text(folder.Path() / PlayerProgress::kFileName)), manager->Progress());
    // Leaves the shared settings at their defaults for whichever test runs next.
    engine::PlayerSettings::Current() = {};
}
