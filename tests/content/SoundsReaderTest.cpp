// sounds.json: the shipped sounds and tunes load, notes land on their beats, and every fault is
// one line naming the file, the place and what is wrong.
#include "content/loading/SoundsReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/loading/ContentError.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/FolderContentFiles.h"
#include "content/loading/MemoryContentFiles.h"
#include "content/loading/ShippedContent.h"

namespace {

using json = nlohmann::json;

// The shipped files are copied into memory, so a test can replace one with Set and load the whole
// content again without touching the folder.
MemoryContentFiles ShippedFiles() {
    return MemoryContentFiles(FolderContentFiles(ShippedContent::Folder()), ContentLoader::kFiles);
}

// One change to the shipped sounds.json and the fault it must cause. The pointer is a JSON pointer
// to the changed field, while path is the dotted place the error names; problem is a part of its
// text, or "loaded" when the change must be accepted.
struct BadSound {
    const char* pointer;
    json value; // discarded: the field is removed
    const char* path;
    const char* problem;
};

// Applies the one change, loads all the content and returns the error's text, or "loaded" if there
// was none. File and path are compared here, so the caller has only the text left to check.
std::string ErrorOf(const BadSound& c) {
    MemoryContentFiles files = ShippedFiles();
    json file = json::parse(*files.Read(ContentLoader::kSoundsFile));
    const json::json_pointer at(c.pointer);
    // A discarded value marks removal because null is itself a value that could be written.
    // Erasing goes through the parent: for /sounds/press, the key press is taken out of /sounds.
    // Assigning, by contrast, adds a field that was not there, as the reverb case needs.
    if (c.value.is_discarded())
        file.at(at.parent_pointer()).erase(at.back());
    else
        file[at] = c.value;
    files.Set(ContentLoader::kSoundsFile, file.dump(2));
    try {
        ContentLoader::Load(files);
    } catch (const ContentError& error) {
        EXPECT_EQ(error.File(), ContentLoader::kSoundsFile);
        EXPECT_EQ(error.Path(), c.path);
        return error.what();
    }
    return "loaded";
}

} // namespace

TEST(SoundsReader, TheShippedSoundsAndTunesLoad) {
    const GameData data = ContentLoader::Load(ShippedFiles());
    const SoundsData& s = data.sounds;
    EXPECT_EQ(s.sounds.dig.wave, engine::Waveform::Noise);
    EXPECT_TRUE(s.playMusic.loop);
    EXPECT_FALSE(s.wonMusic.loop);
    EXPECT_EQ(s.playMusic.instruments.size(), 3u);
    // The notes of all tracks share one list, so they must be merged by beat rather than left
    // track after track.
    EXPECT_TRUE(std::is_sorted(s.playMusic.notes.begin(), s.playMusic.notes.end(),
                               [](const auto& a, const auto& b) { return a.beat < b.beat; }));
    EXPECT_FLOAT_EQ(s.playMusic.lengthBeats, 16.0f) << "as long as its longest track";
    EXPECT_FLOAT_EQ(s.playMusic.notes.front().semitone, 0.0f) << "the tune opens on A4";
}

// Pitches are semitones from A4, and the octave number changes at C. F#3 is 3 below A within its
// octave and one octave down: -3 - 12 = -15. Bb2 is 1 above A and two octaves down: 1 - 24 = -23.
// Refused are unknown or small letters, a missing octave, an octave of two digits and trailing
// text.
TEST(SoundsReader, PitchNames) {
    struct Case {
        const char* text;
        bool ok;
        float semitones;
    };
    for (const Case c :
         {Case{"A4", true, 0}, Case{"A5", true, 12}, Case{"C4", true, -9}, Case{"F#3", true, -15},
          Case{"Bb2", true, -23}, Case{"C#9", true, 52}, Case{"H4", false, 0}, Case{"A", false, 0},
          Case{"A#", false, 0}, Case{"a4", false, 0}, Case{"A10", false, 0}, Case{"A4x", false, 0}}) {
        // No good case gives -99, so a parser that returns true without writing its result is
        // caught.
        float semitones = -99.0f;
        EXPECT_EQ(SoundsReader::ParsePitch(c.text, semitones), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(semitones, c.semitones) << c.text;
        }
    }
}

// A note or rest without a length takes one beat. C5 fills 0 to 0.5, the rest runs to 1.5, E5
// holds two beats to 3.5 and G5 ends at 4.5, which is the tune's length. The rest moves the time
// on but adds no note, so three are left.
TEST(SoundsReader, NotesFollowEachOtherAndRestsTakeTheirTime) {
    MemoryContentFiles files = ShippedFiles();
    json file = json::parse(*files.Read(ContentLoader::kSoundsFile));
    file["music"]["won"]["tracks"] = json::array({{{"instrument", "lead"}, {"notes", "C5:0.5 . E5:2 G5"}}});
    files.Set(ContentLoader::kSoundsFile, file.dump());
    const engine::Tune won = ContentLoader::Load(files).sounds.wonMusic;
    ASSERT_EQ(won.notes.size(), 3u);
    EXPECT_FLOAT_EQ(won.notes[0].beat, 0.0f);
    EXPECT_FLOAT_EQ(won.notes[1].beat, 1.5f);
    EXPECT_FLOAT_EQ(won.notes[1].beats, 2.0f);
    EXPECT_FLOAT_EQ(won.notes[2].beat, 3.5f);
    EXPECT_FLOAT_EQ(won.lengthBeats, 4.5f);
}

TEST(SoundsReader, FaultsAreNamedWhereTheyAre) {
    // A missing required field is reported at its parent, since it has no place of its own: press
    // is named in the text and the path is sounds. An unknown field is reported at itself. Notes
    // are counted from 1 in the text, so Q7 in "A4 Q7" is note 2, while the path's indexes count
    // from 0.
    const BadSound cases[] = {
        {"/sounds/dig/wave", "hiss", "sounds.dig.wave", "not one of sine, square"},
        {"/sounds/clash/volume", 1.5, "sounds.clash.volume", "must be from 0 to 1"},
        {"/sounds/death/frequency", 0, "sounds.death.frequency", "above 0"},
        {"/sounds/win/echo", json(json::value_t::discarded), "", "loaded"},
        {"/sounds/win/reverb", 0.5, "sounds.win.reverb", "reverb"},
        {"/sounds/press", json(json::value_t::discarded), "sounds", "press"},
        {"/mixer/ceiling", 2, "mixer.ceiling", "at most 1"},
        {"/timing/digFullSpeed", 0, "timing.digFullSpeed", "above 0"},
        {"/music/play/tracks/0/instrument", "drums", "music.play.tracks[0].instrument",
         "names no instrument"},
        {"/music/play/tracks/0/notes", "A4 Q7", "music.play.tracks[0].notes", "note 2 \"Q7\""},
        {"/music/play/tracks/0/notes", "A4:0", "music.play.tracks[0].notes", "above 0"},
        {"/music/play/tracks/0/notes", "A4:x", "music.play.tracks[0].notes", "number of beats"},
        {"/music/won/tracks", json::array({{{"instrument", "lead"}, {"notes", ". ."}}}), "music.won.tracks",
         "hold no note"},
        {"/music/won/instruments/1/name", "lead", "music.won.instruments[1].name", "second instrument"},
        {"/music/won/beatsPerMinute", 1000, "music.won.beatsPerMinute", "to 400"},
    };
    for (const BadSound& c : cases) {
        const std::string error = ErrorOf(c);
        if (std::string(c.problem) == "loaded") {
            EXPECT_EQ(error, "loaded") << c.pointer << ": optional fields may be left out";
            continue;
        }
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.pointer << ": " << error;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // error begins with the file's name.
        EXPECT_EQ(error.rfind("Bad content: sounds.json: ", 0), 0u) << error;
    }
}
