#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>

#include "content/loading/ContentError.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/FolderContentFiles.h"
#include "content/loading/MemoryContentFiles.h"
#include "content/loading/ShippedContent.h"

namespace {

using json = nlohmann::json;

// The shipped files, in memory, for a test to spoil one of.
MemoryContentFiles ShippedFiles() {
    return MemoryContentFiles(FolderContentFiles(ShippedContent::Folder()), ContentLoader::kFiles);
}

json Read(const MemoryContentFiles& files, const std::string& name) { return json::parse(*files.Read(name)); }

// One spoilt file: the value at `pointer` replaced (or removed when `value` is discarded), and
// the error it must give.
struct BadCase {
    const char* what;
    const char* file;
    const char* pointer;
    json value;
    const char* path;    // where the error must point
    const char* problem; // part of what it must say
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.what; }

class RejectedContent : public testing::TestWithParam<BadCase> {};

ContentError LoadExpectingError(const ContentFiles& files) {
    try {
        ContentLoader::Load(files);
    } catch (const ContentError& error) {
        return error;
    }
    ADD_FAILURE() << "the content loaded";
    return ContentError("", "", "");
}

} // namespace

TEST(ContentLoaderTest, TheShippedContentLoads) {
    const GameData data = ContentLoader::Load(ShippedFiles());
    EXPECT_EQ(data.terrain.resolutionX * data.terrain.blockSize, data.terrain.Width());
    EXPECT_FALSE(data.sections.templates.empty());
    EXPECT_FALSE(data.levels.table.empty());
}

TEST_P(RejectedContent, NamesTheFileThePlaceAndTheFault) {
    const BadCase& c = GetParam();
    MemoryContentFiles files = ShippedFiles();
    json file = Read(files, c.file);
    const json::json_pointer at(c.pointer);
    if (c.value.is_discarded())
        file.at(at.parent_pointer()).erase(at.back());
    else
        file[at] = c.value;
    files.Set(c.file, file.dump(2));

    const ContentError error = LoadExpectingError(files);
    EXPECT_EQ(error.File(), c.file);
    EXPECT_EQ(error.Path(), c.path);
    EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
    EXPECT_EQ(std::string(error.what()).rfind(std::string("Bad content: ") + c.file + ": " + c.path + ": ", 0), 0u)
        << error.what();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedContent,
    testing::Values(
        BadCase{"wrong type", "army.json", "/soldier/radius", "big", "soldier.radius", "must be a number, is a string"},
        BadCase{"missing field", "zone.json", "/bridge/lowerSeconds", json::value_t::discarded, "bridge",
                "\"lowerSeconds\" is missing"},
        BadCase{"unknown field", "levels.json", "/table/0/maxLevl", 4, "table[0].maxLevl", "is not a known field"},
        BadCase{"zero radius", "sections.json", "/templates/1/circles/0/radius", 0, "templates[1].circles[0].radius",
                "must be from 0.1 to 10, is 0"},
        BadCase{"zero soldier radius", "army.json", "/soldier/radius", 0, "soldier.radius", "must be above 0"},
        BadCase{"negative radius", "sections.json", "/start/radius", -1, "start.radius", "must be above 0"},
        BadCase{"per-row limit of 0", "zone.json", "/battleZone/maxGuysPerRow", 0, "battleZone.maxGuysPerRow",
                "must be from 1 to 20, is 0"},
        BadCase{"enemy rows below the pit", "zone.json", "/battleZone/maxGuysPerRow", 2, "battleZone.maxGuysPerRow",
                "below the pit's floor"},
        BadCase{"section taller than the soil", "sections.json", "/templates/2/height", 300, "templates[2].height",
                "taller than the soil allows"},
        BadCase{"level table out of order", "levels.json", "/table/2/maxLevel", 3, "table[2].maxLevel",
                "searched in order"},
        BadCase{"level table row for the tutorial", "levels.json", "/table/0/maxLevel", 1, "table[0].maxLevel",
                "must be from 2"},
        BadCase{"level shape taller than the soil", "levels.json", "/default/battleZonesCount", 4, "default",
                "the soil holds"},
        BadCase{"fraction for a count", "levels.json", "/table/0/maxLevel", 2.5, "table[0].maxLevel",
                "must be a whole number"},
        BadCase{"count beyond 64 bits of int", "levels.json", "/table/0/maxLevel", 18446744073709551615ull,
                "table[0].maxLevel", "must be from 2 to 10000"},
        BadCase{"recruit in solid soil", "sections.json", "/templates/0/spawners/0/position", json::array({3, 4.5}),
                "templates[0].spawners[0]", "in solid soil"},
        BadCase{"circle outside its section", "sections.json", "/templates/1/circles/0/centre", json::array({3, 0}),
                "templates[1].circles[0]", "outside the section"},
        BadCase{"two templates of one name", "sections.json", "/templates/1/name", "TwinCaves", "templates[1].name",
                "names an earlier template"},
        BadCase{"name that is not a name", "sections.json", "/templates/1/name", "", "templates[1].name",
                "must be a name"},
        BadCase{"colour channel above 1", "colours.json", "/soil/0", 1.5, "soil[0]", "must be from 0 to 1"},
        BadCase{"colour of two channels", "colours.json", "/grass", json::array({1, 0}), "grass",
                "must hold 3 to 4 elements"},
        BadCase{"soil too narrow for the pieces", "terrain.json", "/soil/resolutionX", 5, "soil.resolutionX",
                "the sections and zones need"},
        BadCase{"soil of too many blocks", "terrain.json", "/soil/resolutionY", 1500, "soil.resolutionY", "blocks"},
        BadCase{"camera behind the soil", "camera.json", "/follow/distance", -16, "follow.distance", "must be above 1"},
        BadCase{"framing narrower than a unit", "camera.json", "/framing/width", 0.5, "framing.width",
                "must be from 1 to 200"},
        BadCase{"framing of no field", "camera.json", "/framing/minHeight", 0, "framing.minHeight",
                "must be from 1 to 200"},
        BadCase{"delays the wrong way round", "army.json", "/recruit/maxDelay", 0.1, "recruit.maxDelay",
                "must not be below minDelay"},
        BadCase{"starting cave inside the level", "sections.json", "/start/y", 2, "start.y", "must be from"},
        BadCase{"object where an array belongs", "sections.json", "/templates", json::object(), "templates",
                "must be an array, is an object"}),
    [](const testing::TestParamInfo<BadCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(ContentLoaderTest, FilesThatAreNoJsonOrMissingAreNamed) {
    struct Case {
        const char* file;
        std::string text; // empty: the file is missing
        const char* problem;
    };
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
        if (c.text.empty())
            files.Remove(c.file);
        else
            files.Set(c.file, c.text);
        const ContentError error = LoadExpectingError(files);
        EXPECT_EQ(error.File(), c.file);
        EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
    }
}

TEST(ContentLoaderTest, ARowOfSeveralShapesGivesItsLevelsTheShapesInTurn) {
    MemoryContentFiles files = ShippedFiles();
    json levels = Read(files, "levels.json");
    levels["table"] = json::array({
        {{"maxLevel", 3}, {"shapes", json::array({{{"interSectionsCount", 1}, {"battleZonesCount", 1}}})}},
        {{"maxLevel", 8},
         {"shapes", json::array({{{"interSectionsCount", 2}, {"battleZonesCount", 1}},
                                 {{"interSectionsCount", 1}, {"battleZonesCount", 2}}})}},
    });
    files.Set("levels.json", levels.dump());
    const GameData data = ContentLoader::Load(files);
    // Level 4 starts the second row: 2 x 1, 1 x 2, 2 x 1, ...; one row per level of it.
    const std::vector<LevelDataContainer> expected = {
        {3, {1, 1}}, {4, {2, 1}}, {5, {1, 2}}, {6, {2, 1}}, {7, {1, 2}}, {8, {2, 1}}};
    ASSERT_EQ(data.levels.table.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data.levels.table[i].MaxLevel, expected[i].MaxLevel);
        EXPECT_EQ(data.levels.table[i].Data, expected[i].Data) << "row " << i;
    }
}
