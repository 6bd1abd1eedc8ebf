/*
 * Each test hands a set of JSON content files to ContentLoader::Load and looks at the GameData or
 * the ContentError that comes out. Most start from an in-memory copy of the shipped files, spoil
 * one of them, and check the error's file, path and problem text, so wording and shipped values
 * are both part of what is tested. Faults that only a disk can have, such as links and pipes, are
 * made in a temporary folder that is removed afterwards. The last test changes the working
 * directory to see which folder ShippedContent picks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "content/loading/ContentError.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/FolderContentFiles.h"
#include "content/loading/MemoryContentFiles.h"
#include "content/loading/ShippedContent.h"

namespace {

using json = nlohmann::json;

// The shipped files, in memory, for a test to spoil one of.
MemoryContentFiles ShippedFiles() {
    // A new set for each call, so a file that one test spoils or removes is whole again for the
    // next.
    return MemoryContentFiles(FolderContentFiles(ShippedContent::Folder()), ContentLoader::kFiles);
}

// The result of the read is dereferenced unchecked, so `name` must be a file the set holds. The
// parsed tree is separate from the set: an edit reaches the loader only once it is dumped and put
// back with Set.
json Read(const MemoryContentFiles& files, const std::string& name) {
    return json::parse(*files.Read(name));
}

// One spoilt file: the value at `pointer` replaced (or removed when `value` is discarded), and
// the error it must give.
struct BadCase {
    // Also turned into the test's name, so it must differ from the other cases' in its letters and
    // digits, not just in its punctuation.
    const char* what;
    const char* file;
    // A JSON pointer into the spoilt file, with slashes and plain indices:
    // /templates/1/circles/0/radius is what the loader's errors write as
    // templates[1].circles[0].radius.
    const char* pointer;
    json value;
    // Not always the spoilt place: a missing field is reported at the object that lacks it, and a
    // rule over several fields may point at their parent or at another field.
    const char* path;                // where the error must point
    const char* problem;             // part of what it must say
    const char* errorFile = nullptr; // the file the error names, when not the spoilt one
};

// GoogleTest prints a failing case's parameter through this; without it the struct would be shown
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const BadCase& c) {
    return out << c.what;
}

class RejectedContent : public testing::TestWithParam<BadCase> {};

// Gives back a copy of the error, so callers can check it after the handler has ended. Only
// ContentError is caught: another exception leaves the function and fails the test by itself.
ContentError LoadExpectingError(const ContentFiles& files) {
    try {
        ContentLoader::Load(files);
    } catch (const ContentError& error) {
        return error;
    }
    // ADD_FAILURE records the failure and goes on, whereas FAIL() would not compile in a function
    // that returns a value. The blank error below then lets the caller finish its checks.
    ADD_FAILURE() << "the content loaded";
    return ContentError("", "", "");
}

} // namespace

TEST(ContentLoaderTest, TheShippedContentLoads) {
    const GameData data = ContentLoader::Load(ShippedFiles());
    // Compared without a tolerance: the width must be exactly the number of blocks across times
    // the side of a block.
    EXPECT_EQ(data.terrain.soil._resolutionX * data.terrain.BlockSize(), data.terrain.Width());
    EXPECT_FALSE(data.sections.templates.empty());
    EXPECT_FALSE(data.levels.table.empty());
}

// Whatever band a level is in, the army, the enemies and the waiting recruits must stand out from
// its sky (the tunnels they walk in) and its soil (the edges they brush): some channel of each pair
// 0.2 or more apart; and the stone the army cannot dig must not pass for soil.
TEST(ContentLoaderTest, EveryShippedBandKeepsTheFiguresApartFromItsSkyAndSoil) {
    const GameData data = ContentLoader::Load(ShippedFiles());
    const std::vector<PaletteBand> bands = data.colours.AllBands();
    ASSERT_GE(bands.size(), 3u) << "the setting changes over the levels";
    // Takes the largest difference over red, green and blue; alpha is not looked at. (0.5, 0.4,
    // 0.3) and (0.3, 0.4, 0.3) pass on red alone. The 1e-4 of slack is for rounding: as floats,
    // 0.5 - 0.3 comes to just under 0.2 and would otherwise fail.
    const auto apart = [](engine::Rgba a, engine::Rgba b) {
        return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) >= 0.2f - 1e-4f;
    };
    const struct {
        const char* name;
        engine::Rgba colour;
    } figures[] = {
        {"soldier", data.colours.goodGuy}, {"enemy", data.colours.badGuy}, {"recruit", data.colours.recruit}};
    for (const PaletteBand& band : bands)
        for (const auto& figure : figures) {
            EXPECT_TRUE(apart(figure.colour, band.sky))
                << figure.name << " on the sky from level " << band.firstLevel;
            EXPECT_TRUE(apart(figure.colour, band.soil))
                << figure.name << " on the soil from level " << band.firstLevel;
        }
    // The wall is compared with the soil of its own band only, since the two are drawn side by
    // side; nothing is asked of wall against sky.
    for (const PaletteBand& band : bands)
        EXPECT_TRUE(apart(band.wall, band.soil))
            << "the stone beside the soil from level " << band.firstLevel;
}

// Runs once for each BadCase below: spoil one value, load the whole set, then compare all parts of
// the error.
TEST_P(RejectedContent, NamesTheFileThePlaceAndTheFault) {
    const BadCase& c = GetParam();
    MemoryContentFiles files = ShippedFiles();
    json file = Read(files, c.file);
    const json::json_pointer at(c.pointer);
    // A discarded value stands for removal. The parent is reached with at(), which throws if the
    // pointer is wrong, so a mistyped case cannot pass unnoticed. Setting uses operator[], which
    // adds a key the object lacks; that is how the unknown-field cases get their extra field in.
    if (c.value.is_discarded())
        file.at(at.parent_pointer()).erase(at.back());
    else
        file[at] = c.value;
    files.Set(c.file, file.dump(2));

    const ContentError error = LoadExpectingError(files);
    // A rule that spans two files may blame the one that was not touched: shrinking the carving
    // tool in terrain.json is reported against soldier.radius in army.json.
    const std::string named = c.errorFile ? c.errorFile : c.file;
    EXPECT_EQ(error.File(), named);
    EXPECT_EQ(error.Path(), c.path);
    EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
    // rfind with position 0 can match only at the start, so this is a "starts with" test. For the
    // first case the text must begin "Bad content: army.json: soldier.radius: ".
    EXPECT_EQ(std::string(error.what()).rfind("Bad content: " + named + ": " + c.path + ": ", 0), 0u)
        << error.what();
}

// The cases lean on the shipped values around the spoilt one, so a change of content can call for
// a change here. "bands out of order", for example, sets bands[2].firstLevel to 16 and expects
// "not above 16", which holds only while bands[1] starts at level 16. Indices such as /templates/2
// need that many entries to exist. Where a value breaks more than one rule, the expected text also
// fixes which rule answers first.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedContent,
    testing::Values(
        BadCase{"wrong type", "army.json", "/soldier/radius", "big", "soldier.radius",
                "must be a number, is a string"},
        BadCase{"missing field", "zone.json", "/bridge/lowerSeconds", json::value_t::discarded, "bridge",
                "\"lowerSeconds\" is missing"},
        BadCase{"unknown field", "levels.json", "/table/0/maxLevl", 4, "table[0].maxLevl",
                "is not a known field"},
        BadCase{"zero radius", "sections.json", "/templates/1/circles/0/radius", 0,
                "templates[1].circles[0].radius", "must be from 0.1 to 10, is 0"},
        BadCase{"zero soldier radius", "army.json", "/soldier/radius", 0, "soldier.radius",
                "must be from 0.05"},
        BadCase{"negative radius", "sections.json", "/start/radius", -1, "start.radius", "must be above 0"},
        BadCase{"per-row limit of 0", "zone.json", "/battleZone/maxGuysPerRow", 0, "battleZone.maxGuysPerRow",
                "must be from 1 to 20, is 0"},
        BadCase{"enemy rows below the pit", "zone.json", "/battleZone/maxGuysPerRow", 2,
                "battleZone.maxGuysPerRow", "below the pit's floor"},
        BadCase{"section taller than the soil", "sections.json", "/templates/2/height", 300,
                "templates[2].height", "taller than the soil allows"},
        BadCase{"level table out of order", "levels.json", "/table/2/maxLevel", 3, "table[2].maxLevel",
                "searched in order"},
        BadCase{"level table row for the tutorial", "levels.json", "/table/0/maxLevel", 1,
                "table[0].maxLevel", "must be from 2"},
        BadCase{"level shape taller than the soil", "levels.json", "/default/battleZonesCount", 4, "default",
                "the soil holds"},
        BadCase{"fraction for a count", "levels.json", "/table/0/maxLevel", 2.5, "table[0].maxLevel",
                "must be a whole number"},
        BadCase{"count beyond 64 bits of int", "levels.json", "/table/0/maxLevel", 18446744073709551615ull,
                "table[0].maxLevel", "must be from 2 to 10000"},
        BadCase{"recruit in solid soil", "sections.json", "/templates/0/spawners/0/position",
                json::array({3, 4.5}), "templates[0].spawners[0]", "in solid soil"},
        BadCase{"circle outside its section", "sections.json", "/templates/1/circles/0/centre",
                json::array({3, 0}), "templates[1].circles[0]", "outside the section"},
        BadCase{"two templates of one name", "sections.json", "/templates/1/name", "TwinCaves",
                "templates[1].name", "names an earlier template"},
        BadCase{"name that is not a name", "sections.json", "/templates/1/name", "", "templates[1].name",
                "must be a name"},
        BadCase{"colour channel above 1", "colours.json", "/soil/0", 1.5, "soil[0]", "must be from 0 to 1"},
        BadCase{"colour of two channels", "colours.json", "/grass", json::array({1, 0}), "grass",
                "must hold 3 to 4 elements"},
        BadCase{"sky that hides the tunnels", "colours.json", "/sky", json::array({0.6, 0.4, 0.3}), "sky",
                "too close to the soil's"},
        BadCase{"band's sky that hides its tunnels", "colours.json", "/bands/1/sky",
                json::array({0.4, 0.3, 0.3}), "bands[1].sky", "a tunnel would not show"},
        BadCase{"band colour of five channels", "colours.json", "/bands/0/zoneWall",
                json::array({1, 1, 1, 1, 1}), "bands[0].zoneWall", "must hold 3 to 4 elements"},
        BadCase{"band colour that is a word", "colours.json", "/bands/2/grass", "white", "bands[2].grass",
                "must be an array"},
        BadCase{"band colour channel below 0", "colours.json", "/bands/0/soil/1", -0.1, "bands[0].soil[1]",
                "must be from 0 to 1"},
        BadCase{"band without its walls", "colours.json", "/bands/1/zoneWall", json::value_t::discarded,
                "bands[1]", "\"zoneWall\" is missing"},
        BadCase{"band of an unknown part", "colours.json", "/bands/0/bridge", json::array({1, 1, 1}),
                "bands[0].bridge", "is not a known field"},
        BadCase{"band for level 1", "colours.json", "/bands/0/firstLevel", 1, "bands[0].firstLevel",
                "must be from 2 to 10000"},
        BadCase{"bands out of order", "colours.json", "/bands/2/firstLevel", 16, "bands[2].firstLevel",
                "not above 16 (the band before): the bands are searched in order"},
        BadCase{"empty band list", "colours.json", "/bands", json::array(), "bands", "must hold 1 to 64"},
        BadCase{"soil too narrow for the pieces", "terrain.json", "/soil/resolutionX", 5, "soil.resolutionX",
                "the sections and zones need"},
        BadCase{"soil of too many blocks", "terrain.json", "/soil/resolutionY", 1500, "soil.resolutionY",
                "blocks"},
        BadCase{"camera behind the soil", "camera.json", "/follow/distance", -16, "follow.distance",
                "must be above 1"},
        BadCase{"framing narrower than a unit", "camera.json", "/framing/width", 0.5, "framing.width",
                "must be from 1 to 200"},
        BadCase{"framing of no field", "camera.json", "/framing/minHeight", 0, "framing.minHeight",
                "must be from 1 to 200"},
        BadCase{"delays the wrong way round", "army.json", "/recruit/maxDelay", 0.1, "recruit.maxDelay",
                "must not be below minDelay"},
        BadCase{"starting cave inside the level", "sections.json", "/start/y", 2, "start.y", "must be from"},
        BadCase{"tutorial's recruits out of the start's reach", "sections.json",
                "/tutorial/spawners/0/position", json::array({0, -1}), "tutorial.spawners",
                "more than start.firstRecruitsReach"},
        BadCase{"object where an array belongs", "sections.json", "/templates", json::object(), "templates",
                "must be an array, is an object"},
        // Values the game holds as floats are checked as floats, and near-zero values that leave
        // a level unwinnable are refused.
        BadCase{"denormal mass", "army.json", "/soldier/mass", 1e-40, "soldier.mass", "a float cannot hold"},
        BadCase{"mass too small for the physics", "army.json", "/soldier/mass", 1e-6, "soldier.mass",
                "must be from 0.01"},
        BadCase{"gravity beyond a float", "terrain.json", "/carvingTool/grassBurst/gravity", 1e39,
                "carvingTool.grassBurst.gravity", "a float cannot hold"},
        BadCase{"combat over in an instant", "army.json", "/good/maxTimeInCombat", 1e-6,
                "good.maxTimeInCombat", "must be from 0.05"},
        BadCase{"soldier that barely moves", "army.json", "/soldier/maxSpeed", 0.01, "soldier.maxSpeed",
                "would cruise at 0.0025"},
        BadCase{"speck of a soldier", "army.json", "/soldier/radius", 1e-4, "soldier.radius",
                "must be from 0.05"},
        BadCase{"pinhole carving tool", "terrain.json", "/carvingTool/diameter", 0.001,
                "carvingTool.diameter", "must be from 0.2"},
        BadCase{"tool narrower than a soldier", "terrain.json", "/carvingTool/diameter", 0.3,
                "soldier.radius", "does not fit the carving tool's tunnel", "army.json"},
        BadCase{"engage area that misses the pit", "zone.json", "/battleZone/engageZoneSize",
                json::array({1, 14}), "battleZone.engageZoneSize", "it must hold the pit"},
        BadCase{"engage area above the pit's floor", "zone.json", "/battleZone/engageZoneSize",
                json::array({7, 0.01}), "battleZone.engageZoneSize", "from its floor"},
        BadCase{"a thousand particles a burst", "zone.json", "/conquestBurst/burstCount", 1000,
                "conquestBurst.burstCount", "must be from 0 to 200"},
        BadCase{"a minute-long particle", "army.json", "/splat/burst/lifetime", 60, "splat.burst.lifetime",
                "must be above 0 and at most 10"},
        BadCase{"burst over its particle budget", "zone.json", "/conquestBurst/lifetime", 9, "conquestBurst",
                "particle-seconds"}),
    [](const testing::TestParamInfo<BadCase>& info) {
        // Test names may hold only letters, digits and underscores, and must be unique within the
        // suite. "band's sky that hides its tunnels" becomes band_s_sky_that_hides_its_tunnels.
        std::string name;
        // The cast to unsigned char matters because isalnum is undefined for negative values,
        // which a plain char can have.
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// These faults concern a file as a whole, so the tests write raw text instead of editing a parsed
// tree, which could not hold most of them.
TEST(ContentLoaderTest, FilesThatAreNoJsonOrMissingAreNamed) {
    struct Case {
        const char* file;
        std::string text; // empty: the file is missing
        const char* problem;
    };
    // 1e400 is beyond even a double, whose limit is about 1.8e308, so the parser itself refuses
    // it; the 1e39 among the cases above parses and fails only as a float. The hundred brackets
    // are well-formed JSON, refused for depth alone. "[]" is valid too, but has the wrong type at
    // the top.
    const Case cases[] = {
        {"terrain.json", "{ \"soil\": ", "parse error at line 1"},
        {"army.json", "{\"soldier\": {\"mass\": 1e400}}", "number overflow"},
        {"levels.json", std::string(100, '[') + std::string(100, ']'), "nests deeper than 16 levels"},
        {"camera.json", "", "cannot be read from memory"},
        {"colours.json", "[]", "must be an object, is an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MemoryContentFiles files = ShippedFiles();
        // Remove rather than an empty text: a file that is there but empty would be a parse fault,
        // not a missing file.
        if (c.text.empty())
            files.Remove(c.file);
        else
            files.Set(c.file, c.text);
        const ContentError error = LoadExpectingError(files);
        EXPECT_EQ(error.File(), c.file);
        EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
    }
}

// A row covers the levels after the previous row's maxLevel up to its own, and several shapes in
// it are dealt out in rotation. The loader must unfold such a row into one table entry for each
// level.
TEST(ContentLoaderTest, ARowOfSeveralShapesGivesItsLevelsTheShapesInTurn) {
    MemoryContentFiles files = ShippedFiles();
    json levels = Read(files, "levels.json");
    // Only the table is replaced; the other fields of levels.json stay as shipped. The lists are
    // spelt json::array because a bare braced list of pairs that start with a string would turn
    // into an object.
    levels["table"] = json::array({
        {{"maxLevel", 3}, {"shapes", json::array({{{"interSectionsCount", 1}, {"battleZonesCount", 1}}})}},
        {{"maxLevel", 8},
         {"shapes", json::array({{{"interSectionsCount", 2}, {"battleZonesCount", 1}},
                                 {{"interSectionsCount", 1}, {"battleZonesCount", 2}}})}},
    });
    files.Set("levels.json", levels.dump());
    const GameData data = ContentLoader::Load(files);
    // Level 4 starts the second row: 2 x 1, 1 x 2, 2 x 1, ...; one row per level of it.
    const std::vector<LevelDataContainer> expected = {{3, {1, 1}}, {4, {2, 1}}, {5, {1, 2}},
                                                      {6, {2, 1}}, {7, {1, 2}}, {8, {2, 1}}};
    // Row one stays a single entry for levels up to 3, and row two gives five, for levels 4 to 8:
    // six in all. This has to be an ASSERT, as the loop below indexes the table by the expected
    // size.
    ASSERT_EQ(data.levels.table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data.levels.table[i].MaxLevel, expected[i].MaxLevel);
        EXPECT_EQ(data.levels.table[i].Data, expected[i].Data) << "row " << i;
    }
}

// The JSON library by default keeps one of two equal keys without a word, so a tree could not
// carry this fault; the texts are written out by hand.
TEST(ContentLoaderTest, ADuplicateKeyIsRefusedWhereverItStands) {
    struct Case {
        const char* file;
        std::string text;
        const char* path;
    };
    // Keys clash only within one object: "maxLevel" in table[0] and again in table[1] is fine,
    // while the second one inside table[1] is not. In the last text the array [1, 2] counts as
    // templates[0], so the path must say templates[1]. The texts are far from complete files, so
    // the duplicate must be reported ahead of other faults.
    const Case cases[] = {
        {"levels.json", R"({"table": [], "table": []})", "table"},
        {"levels.json", R"({"table": [{"maxLevel": 2}, {"maxLevel": 3, "shapes": [], "maxLevel": 4}]})",
         "table[1].maxLevel"},
        {"sections.json",
         R"({"templates": [[1, 2], {"name": "A", "circles": [{"radius": 1, "radius": 2}]}]})",
         "templates[1].circles[0].radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryContentFiles files = ShippedFiles();
        files.Set(c.file, c.text);
        const ContentError error = LoadExpectingError(files);
        EXPECT_EQ(error.Path(), c.path);
        EXPECT_NE(error.Problem().find("appears twice"), std::string::npos) << error.what();
    }
}

// A key from a bad file ends up in the error line, so control characters in it must come out as
// visible escapes, while readable text in other scripts is left alone.
TEST(ContentLoaderTest, KeysAndBytesArePrintedEscapedOnOneLine) {
    struct Case {
        std::string text;
        const char* shown; // part of the line, as printed
    };
    // Each key is put first into the shipped colours.json.
    const Case cases[] = {
        {"\"soil\\n\\u001b[2J\"", "soil\\n\\x1b[2J"}, // a newline and a terminal escape
        {"\"\\u0085x\"", "\\xc2\\x85x"},              // a C1 control, valid UTF-8 all the same
        {"\"\xff\x1b\"", "\\xff"},                    // bytes that are not UTF-8, in a parse error
        {"\"\xe5\x9c\x9f\"", "\xe5\x9c\x9f"},         // a Chinese key stays readable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        MemoryContentFiles files = ShippedFiles();
        std::string text = *files.Read("colours.json");
        // Put right after the opening brace, the key becomes the first member, with the value 1,
        // and the rest of the file follows unchanged.
        text.insert(text.find('{') + 1, c.text + ": 1,");
        files.Set("colours.json", text);
        // The error is a temporary, so its text is copied into a string before the statement ends;
        // keeping the pointer from what() would leave it dangling.
        const std::string line = LoadExpectingError(files).what();
        EXPECT_NE(line.find(c.shown), std::string::npos) << line;
        for (const char control : {'\n', '\x1b', '\r'})
            EXPECT_EQ(line.find(control), std::string::npos) << line;
        // The raw byte must be gone even where its escape was found above, so printing both forms
        // would fail.
        EXPECT_EQ(line.find('\xff'), std::string::npos);
    }
}

namespace {

// A copy of the shipped files in a folder of its own, for faults only a real file system has.
class FolderCopy {
public:
    // The process id keeps test processes that run side by side apart, and the counter keeps apart
    // the copies made within one process. Clearing the folder first deals with leftovers from an
    // earlier process that had the same id.
    FolderCopy() {
        static int counter = 0;
        _folder = std::filesystem::temp_directory_path() /
                  ("carve-loader-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        for (const char* name : ContentLoader::kFiles)
            std::filesystem::copy_file(ShippedContent::Folder() / name, _folder / name);
    }
    // Uses the error_code form because an exception leaving a destructor would end the whole test
    // run. A link inside is removed as a link, not followed.
    ~FolderCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    // The object owns its folder: a copy would delete the same one a second time, or while the
    // other still uses it.
    FolderCopy(const FolderCopy&) = delete;
    FolderCopy& operator=(const FolderCopy&) = delete;

    std::filesystem::path File(const char* name) const { return _folder / name; }
    const std::filesystem::path& Path() const { return _folder; }

private:
    std::filesystem::path _folder;
};

} // namespace

// Each case replaces or resizes zone.json in a fresh folder and loads from there; the message must
// say what was found in its place.
TEST(ContentLoaderTest, AFileThatCannotBeReadSaysWhatItIs) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*spoil)(const fs::path& file);
        const char* problem;
    };
    // Cases that put something else under the name remove the file first, because a pipe or link
    // cannot be made over an existing one. Opening a pipe that has no writer normally blocks, so a
    // loader that opened before checking the type would hang here instead of failing. (1 << 20) +
    // 1 is 1048577, one byte over the limit.
    const Case cases[] = {
        {"folder", [](const fs::path& f) { fs::remove(f), fs::create_directory(f); },
         "is a folder, not a file"},
        {"named pipe", [](const fs::path& f) { fs::remove(f), ::mkfifo(f.c_str(), 0600); },
         "named pipe (FIFO)"},
        {"link loop", [](const fs::path& f) { fs::remove(f), fs::create_symlink(f, f); },
         "leads round in a loop"},
        {"dangling link",
         [](const fs::path& f) { fs::remove(f), fs::create_symlink(f.string() + ".gone", f); },
         "is a link to nothing"},
        {"over 1 MiB", [](const fs::path& f) { fs::resize_file(f, (1 << 20) + 1); },
         "is 1048577 bytes, over the 1 MiB"},
        {"missing", [](const fs::path& f) { fs::remove(f); }, "is missing (in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so each case starts from intact files and its folder is gone
        // before the next.
        FolderCopy folder;
        c.spoil(folder.File("zone.json"));
        const ContentError error = LoadExpectingError(FolderContentFiles(folder.Path()));
        EXPECT_EQ(error.File(), "zone.json");
        EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
    }
}

// The stray folder gets a content subfolder with a real levels.json, so a search that trusted the
// working directory would find something plausible there.
TEST(ContentLoaderTest, AContentFolderWhereTheGameIsStartedIsNotTakenForTheShippedOne) {
    FolderCopy stray;
    std::filesystem::create_directory(stray.Path() / "content");
    std::filesystem::copy_file(stray.File("levels.json"), stray.Path() / "content" / "levels.json");
    // The working directory belongs to the whole process, so it is put back before the check and
    // before the stray folder is deleted.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(stray.Path());
    const std::filesystem::path found = ShippedContent::Folder();
    std::filesystem::current_path(before);
    // A relative result is resolved against the stray folder, where it was obtained; an absolute
    // one replaces the left side of the / and stands as it is.
    EXPECT_NE(std::filesystem::weakly_canonical(stray.Path() / found), stray.Path() / "content") << found;
}
