// Hand-made levels as JSON and as links: what the editor exports reads back the same (its colour
// band too, while a level without one keeps its old link), and a link that is damaged, from a
// newer game or holds a level the loader refuses opens nothing.
#include <gtest/gtest.h>

#include "content/loading/ContentError.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"

namespace {

const GameData& Data() {
    return ShippedContent::Data();
}

// Two sections (a cave with recruits, a leaning tunnel) and two zones.
const char* const kLevel = R"({"army": 20, "pieces": [
  {"section": {"name": "Cave", "height": 10, "circles": [{"centre": [0, -0.5], "radius": 2}],
               "spawners": [{"position": [0, -0.5], "count": 6}]}},
  {"zone": {"enemies": 8}},
  {"section": {"name": "Tunnel", "height": 12, "boxes": [{"centre": [0.25, 0], "width": 1.2, "height": 6,
                                                          "rotationDegrees": 20.5}]}},
  {"zone": {"enemies": 15}}]})";

HandMadeLevel Level() {
    return ContentLoader::LoadLevel(kLevel, Data());
}

// The link's bytes with `edit` applied and the checksum made good again.
std::string Reencoded(const std::string& link, void (*edit)(std::vector<std::uint8_t>&)) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(LevelLink::FromBase64(link, bytes));
    bytes.resize(bytes.size() - 4);
    edit(bytes);
    const std::uint32_t crc = LevelLink::Checksum(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return LevelLink::ToBase64(bytes);
}

} // namespace

TEST(LevelLinkTest, ALevelGoesThroughItsJsonAndItsLinkUnchanged) {
    const HandMadeLevel level = Level();
    ASSERT_EQ(level.pieces.size(), 4u);
    EXPECT_EQ(ContentLoader::LoadLevel(ContentLoader::LevelJson(level), Data()), level) << "export, import";
    const std::string link = LevelLink::Encode(level);
    EXPECT_LT(link.size(), 100u) << link;
    EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << "safe in a page address as it stands";
    EXPECT_EQ(LevelLink::Open(link, Data()), level);
}

// A level may choose the setting's colour band it is shown in. One that does not (every level
// made before bands could be chosen) keeps its file and its link byte for byte.
TEST(LevelLinkTest, AChosenColourBandGoesThroughJsonAndLinkAndAnOldLinkOpensInTheFirstBand) {
    const HandMadeLevel first = Level();
    EXPECT_EQ(first.band, 0) << "no band in the file: the first";
    EXPECT_EQ(ContentLoader::LevelJson(first).find("band"), std::string::npos);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(LevelLink::FromBase64(LevelLink::Encode(first), bytes));
    EXPECT_EQ(bytes[0], 1) << "a level in the first band is written as the links before bands were";

    const int last = static_cast<int>(Data().colours.AllBands().size()) - 1;
    ASSERT_GT(last, 0) << "the content has bands to choose from";
    HandMadeLevel chosen = first;
    chosen.band = last;
    EXPECT_EQ(ContentLoader::LoadLevel(ContentLoader::LevelJson(chosen), Data()), chosen) << "export, import";
    const std::string link = LevelLink::Encode(chosen);
    EXPECT_EQ(LevelLink::Open(link, Data()), chosen);
    // A band the content does not have is refused like any other bad value.
    // A band the content does not have (9, zigzag 18 after the army) is refused by the loader.
    const std::string beyond = Reencoded(link, [](std::vector<std::uint8_t>& b) { b[2] = 18; });
    try {
        LevelLink::Open(beyond, Data());
        ADD_FAILURE() << "a level in band 9 opened";
    } catch (const LevelLink::Refused& refused) {
        EXPECT_NE(std::string(refused.what()).find("不能玩"), std::string::npos) << refused.what();
    }
}

TEST(LevelLinkTest, ABadLinkIsRefusedInTheGamesLanguageAndOpensNothing) {
    const std::string link = LevelLink::Encode(Level());
    std::string changed = link;
    changed[link.size() / 2] = changed[link.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string text;
        LevelLink::Fault fault;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", LevelLink::Fault::Damaged, "已损坏"},
        {"not base64url", link.substr(0, 10) + "+/=" + link.substr(10), LevelLink::Fault::Damaged, "已损坏"},
        {"one character changed", changed, LevelLink::Fault::Damaged, "已损坏"},
        {"cut short", link.substr(0, link.size() - 5), LevelLink::Fault::Damaged, "已损坏"},
        {"one character more", link + "A", LevelLink::Fault::Damaged, "已损坏"},
        {"from a newer game",
         Reencoded(link, [](std::vector<std::uint8_t>& b) { b[0] = LevelLink::kVersion + 1; }),
         LevelLink::Fault::Newer, "更新版本"},
        {"bytes after the level", Reencoded(link, [](std::vector<std::uint8_t>& b) { b.push_back(0); }),
         LevelLink::Fault::Damaged, "已损坏"},
        {"a piece of no kind", Reencoded(link, [](std::vector<std::uint8_t>& b) { b[3] = 7; }),
         LevelLink::Fault::Damaged, "已损坏"},
        // Army 20 is stored as zigzag 40 in byte 1; 0 is no army at all.
        {"a level the loader refuses", Reencoded(link, [](std::vector<std::uint8_t>& b) { b[1] = 0; }),
         LevelLink::Fault::Damaged, "不能玩"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            LevelLink::Open(c.text, Data());
            ADD_FAILURE() << "the link opened";
        } catch (const LevelLink::Refused& refused) {
            EXPECT_EQ(refused.GetFault(), c.fault);
            EXPECT_NE(std::string(refused.what()).find(c.says), std::string::npos) << refused.what();
        }
    }
}

TEST(LevelLinkTest, AHandMadeLevelIsCheckedAsStrictlyAsTheContent) {
    struct Case {
        const char* text;
        const char* path;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"army": 20, "pieces": [{"zone": {"enemies": 8}}, {"section": {"name": "A", "height": 10}}]})",
         "pieces[1]", "the last piece must be a zone"},
        {R"({"army": 20, "pieces": [{"section": {"name": "A", "height": 10,
             "spawners": [{"position": [3, 4], "count": 2}]}}, {"zone": {"enemies": 8}}]})",
         "pieces[0].section.spawners[0]", "in solid soil"},
        {R"({"army": 20, "pieces": [{"zone": {"enemies": 101}}, {"zone": {"enemies": 8}}]})",
         "pieces[0].zone.enemies", "must be from 0 to 100"},
        {R"({"army": 20, "pieces": [{"zone": {"enemies": 1}, "section": {}}, {"zone": {"enemies": 8}}]})",
         "pieces[0].section", "is not a known field"},
        {R"({"army": 20, "band": -1, "pieces": [{"zone": {"enemies": 1}}, {"zone": {"enemies": 8}}]})",
         "band", "must be from 0 to"},
        {R"({"army": 20, "band": 99, "pieces": [{"zone": {"enemies": 1}}, {"zone": {"enemies": 8}}]})",
         "band", "must be from 0 to"},
        {R"({"army": 20, "band": 1.5, "pieces": [{"zone": {"enemies": 1}}, {"zone": {"enemies": 8}}]})",
         "band", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ContentLoader::LoadLevel(c.text, Data());
            ADD_FAILURE() << "the level loaded";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.File(), ContentLoader::kLevelFile);
            EXPECT_EQ(error.Path(), c.path);
            EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
        }
    }
    // Taller than the soil: fifteen zones of 14 and a section reach past the soil's top.
    std::string tall = R"({"army": 20, "pieces": [)";
    for (int i = 0; i < 16; ++i)
        tall += R"({"zone": {"enemies": 1}},)";
    tall += R"({"zone": {"enemies": 1}}]})";
    EXPECT_THROW(ContentLoader::LoadLevel(tall, Data()), ContentError);
}
