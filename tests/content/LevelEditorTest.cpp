// The level editor's model: edits land in the piece under the finger, every one undoes and
// redoes, the loader's verdict follows each edit, and what it makes links and exports unchanged.
#include <gtest/gtest.h>

#include <limits>

#include "content/editor/EditorBar.h"
#include "content/editor/LevelEditor.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"

namespace {

const GameData& Data() {
    return ShippedContent::Data();
}

} // namespace

// A fresh editor starts with two pieces, a section and the zone above it. The later tests count on
// this: piece 0 is the section, piece 1 the closing zone.
TEST(LevelEditorTest, ANewLevelCanBePlayed) {
    const LevelEditor editor(Data());
    EXPECT_EQ(editor.Problem(), "");
    ASSERT_EQ(editor.Level().pieces.size(), 2u);
    EXPECT_TRUE(editor.Level().pieces.back().zone);
}

// An edit that makes the level unplayable is still accepted and returns true; only Problem()
// reports it, so a designer may place recruits first and dig afterwards.
TEST(LevelEditorTest, RecruitsInSolidSoilAreShownUntilTheSoilIsCut) {
    LevelEditor editor(Data());
    // The first section spans y = 0 to 10; its cave is round its centre (y = 5).
    ASSERT_TRUE(editor.PlaceRecruits({2.5f, 8.5f}, 3));
    // The point is 3.5 above the section's centre and 2.5 to its side, beyond the starting cave.
    EXPECT_NE(editor.Problem().find("in solid soil"), std::string::npos) << editor.Problem();
    ASSERT_TRUE(editor.PaintOut({2.5f, 8.5f}, 1.3f));
    EXPECT_EQ(editor.Problem(), "") << "the new cave holds them";
    // A hole of 0.6 lies wholly inside the 1.3 one just cut at the same point, so nothing would
    // change and the call returns false.
    EXPECT_FALSE(editor.PaintOut({2.5f, 8.5f}, 0.6f)) << "already open soil";

    ASSERT_TRUE(editor.PaintIn({2.5f, 8.5f}));
    EXPECT_NE(editor.Problem().find("in solid soil"), std::string::npos);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Problem(), "");
    ASSERT_TRUE(editor.Redo());
    EXPECT_NE(editor.Problem(), "");
    // Three edits remain to undo: the recruits, the 1.3 cut and the redone fill. The refused 0.6
    // cut left no step, or the third undo would not reach the start and the fourth would succeed.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Level(), LevelEditor(Data()).Level()) << "back to the start";
    EXPECT_FALSE(editor.Undo());
}

// AddSection puts its piece below the closing zone, giving section, Cavern, zone. AddZone(0, 12)
// then inserts after piece 0, so the Cavern moves to index 2 and the closing zone to index 3,
// which is why the enemies are set on piece 3.
TEST(LevelEditorTest, PiecesAreAddedAndChosenFromTheTemplates) {
    LevelEditor editor(Data());
    ASSERT_TRUE(editor.AddSection("Cavern"));
    EXPECT_FALSE(editor.AddSection("NoSuchTemplate"));
    ASSERT_TRUE(editor.AddZone(0, 12)); // a zone after the first section
    ASSERT_TRUE(editor.SetZoneEnemies(3, 30));
    EXPECT_FALSE(editor.SetZoneEnemies(0, 30)) << "a section has no enemies";
    const HandMadeLevel& level = editor.Level();
    ASSERT_EQ(level.pieces.size(), 4u);
    EXPECT_EQ(level.pieces[1].enemies, 12);
    EXPECT_EQ(level.pieces[2].section.name, "Cavern");
    EXPECT_EQ(level.pieces[3].enemies, 30);
    // The first section ends at y = 10 and the zone of 14 at y = 24, so y = 30 falls in the
    // Cavern.
    EXPECT_EQ(editor.PlaceAt({0, 30}).piece, 2) << "10 + 14 up, the template's section";
    EXPECT_EQ(editor.Problem(), "");

    // Without piece 3 the Cavern is on top, and a level must end in a zone.
    ASSERT_TRUE(editor.RemovePiece(3));
    EXPECT_NE(editor.Problem().find("the last piece must be a zone"), std::string::npos);
    EXPECT_EQ(LevelLink::Open(LevelLink::Encode(LevelEditor(Data()).Level()), Data()),
              LevelEditor(Data()).Level());
}

TEST(LevelEditorTest, TheColourBandIsChosenAmongTheContentsAndUndone) {
    LevelEditor editor(Data());
    const int last = editor.BandCount() - 1;
    // With a single band the last would also be the default 0, and the checks below could not tell
    // a chosen band from an untouched one.
    ASSERT_GT(last, 0);
    EXPECT_FALSE(editor.SetBand(last + 1));
    EXPECT_FALSE(editor.SetBand(-1));
    ASSERT_TRUE(editor.SetBand(last));
    EXPECT_EQ(editor.Problem(), "");
    EXPECT_EQ(LevelLink::Open(LevelLink::Encode(editor.Level()), Data()).band, last)
        << "shared with its band";
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Level().band, 0);
}

// Points that are not numbers, infinite, below the level or far above it must be refused by each
// edit that takes a point, before any piece is looked up from them.
TEST(LevelEditorTest, NoInputBreaksIt) {
    LevelEditor editor(Data());
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const engine::Vec2 p :
         {engine::Vec2{nan, 1}, engine::Vec2{0, inf}, engine::Vec2{0, -5}, engine::Vec2{0, 1e9f}}) {
        EXPECT_FALSE(editor.PaintOut(p, 1));
        EXPECT_FALSE(editor.PaintIn(p));
        EXPECT_FALSE(editor.PlaceRecruits(p, 5));
    }
    // The point is a good one, the first section's centre, so the refusal can come only from the
    // radius.
    EXPECT_FALSE(editor.PaintOut({0, 5}, nan));
    EXPECT_FALSE(editor.RemovePiece(-1));
    EXPECT_FALSE(editor.RemovePiece(7));
    EXPECT_FALSE(editor.AddZone(9));
    // Import returns the problem as text, empty when the level was taken.
    EXPECT_NE(editor.Import("{\"army\": 0}"), "");
    EXPECT_EQ(editor.Level(), LevelEditor(Data()).Level()) << "a refused import changes nothing";
    // Cut wherever a finger may go: the caves stay inside their sections and the level loads.
    for (float y = 0; y < 10; y += 0.7f)
        for (float x = -4; x <= 4; x += 0.9f)
            editor.PaintOut({x, y}, 0.6f);
    // The results of the cuts are ignored, since many overlap open soil or touch an edge; what
    // counts is that the level they add up to still loads and survives its own export and import.
    EXPECT_EQ(editor.Problem(), "");
    EXPECT_EQ(editor.Import(editor.Json()), "");
}

// What the verdict line says for the loader's refusals a designer meets, removals among them.
TEST(EditorBarVerdict, EachRefusalGetsItsOwnLine) {
    LevelEditor editor(ShippedContent::Data());
    // Each edit runs on its own copy, so no case sees the changes of the one before.
    const auto lineAfter = [&](auto edit) {
        LevelEditor copy = editor;
        edit(copy);
        return EditorBar::VerdictLine(copy.Problem());
    };
    const std::string playable = EditorBar::VerdictLine("");
    EXPECT_EQ(lineAfter([](LevelEditor&) {}), playable);
    // Adding a section gives section, section, zone; removing piece 2 takes the zone away and
    // leaves a section last.
    const std::string noZoneLast = lineAfter([](LevelEditor& e) {
        e.AddSection("");
        e.RemovePiece(2);
    });
    // Removing the zone leaves one lone section. It too lacks a closing zone, yet the line must
    // speak of the number of pieces, as the comparison with noZoneLast below checks.
    const std::string tooFew = lineAfter([](LevelEditor& e) { e.RemovePiece(1); });
    const std::string recruitInSoil = lineAfter([](LevelEditor& e) { e.PlaceRecruits({2.5f, 8.5f}, 4); });
    for (const std::string& line : {noZoneLast, tooFew, recruitInSoil})
        EXPECT_NE(line, playable);
    EXPECT_NE(noZoneLast, tooFew);
    EXPECT_NE(noZoneLast, recruitInSoil);
    EXPECT_NE(noZoneLast, EditorBar::VerdictLine("zones[0]: the zone does not fit"));
    // Text matching no known refusal shows what the line falls back to; both removals must say
    // something more exact than that.
    EXPECT_NE(noZoneLast, EditorBar::VerdictLine("something else"));
    EXPECT_NE(tooFew, EditorBar::VerdictLine("something else"));
}
