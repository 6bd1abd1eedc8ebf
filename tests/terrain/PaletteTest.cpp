/*
 * Tests how a palette turns a colour index into a texture coordinate and how that coordinate
 * reaches a mesh. Generate reads one colour per cell from the texture, and the number of colours
 * it stores is the range that GetUVCoord checks indices against, so most tests call it first.
 * PaletteApplier then gives all of a mesh's vertices the coordinate of the chosen cell. Captured
 * log lines show which calls warn and which stay silent.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/MeshDisplay.h"
#include "engine/scene/SceneNode.h"
#include "support/LogCapture.h"
#include "terrain/Palette.h"
#include "terrain/PaletteApplier.h"

using engine::LogLevel;
using engine::Vec2;

namespace {

// A 256 x 64 texture whose sampled pixels (each cell's bottom-left) carry distinct reds.
std::shared_ptr<Palette> MakePalette() {
    auto palette = std::make_shared<Palette>();
    palette->name = "Soil";
    palette->_columns = 4;
    palette->_rows = 2;
    // With 4 columns and 2 rows each cell is 64 x 32 pixels. The near-black fill gives a red of 1
    // to any pixel not set below, so sampling the wrong place shows up.
    palette->_palette = std::make_shared<engine::Texture>(256, 64, engine::Rgba32{1, 1, 1, 255});
    // Index 5 is column 1, row 1: pixel (64, 32) gets red 60.
    for (int k = 0; k < 8; ++k)
        palette->_palette->SetPixel((k % 4) * 64, (k / 4) * 32,
                                    engine::Rgba32{static_cast<std::uint8_t>(10 * (k + 1)), 0, 0, 255});
    return palette;
}

TEST(PaletteTest, CellCentresCountColumnsFirstFromTheBottom) {
    auto palette = MakePalette();
    palette->Generate();
    // Index 5 in the 4 x 2 grid is column 1, row 1, whose centre is (1.5 / 4, 1.5 / 2) = (0.375,
    // 0.75).
    struct Case {
        int index;
        Vec2 uv;
    } cases[] = {{0, {0.125f, 0.25f}}, {5, {0.375f, 0.75f}}, {3, {0.875f, 0.25f}}, {7, {0.875f, 0.75f}}};
    LogCapture log;
    for (auto& c : cases)
        EXPECT_EQ(palette->GetUVCoord(c.index), c.uv) << c.index;
    EXPECT_TRUE(log.lines.empty());
}

TEST(PaletteTest, OutOfRangeIndexIsReportedAndClamped) {
    auto palette = MakePalette();
    palette->Generate();
    LogCapture log;
    // 9 falls back to the last cell, 7, and -1 to cell 0, but the warnings name the index that was
    // asked for.
    EXPECT_EQ(palette->GetUVCoord(9), Vec2(0.875f, 0.75f));
    EXPECT_EQ(palette->GetUVCoord(-1), Vec2(0.125f, 0.25f));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Index 9 is out of range, colors count: 8"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Index -1 is out of range, colors count: 8"));
}

TEST(PaletteTest, GenerateSamplesEachCellsBottomLeftPixelInIndexOrder) {
    auto palette = MakePalette();
    palette->_colors = {engine::Rgba(0, 1, 0)}; // replaced, not appended to
    palette->Generate();
    ASSERT_EQ(palette->Colors().size(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ(palette->Colors()[k].r, 10.0f * (k + 1) / 255.0f) << k;
}

TEST(PaletteTest, GenerateWithoutTextureWarnsAndKeepsTheColours) {
    Palette palette;
    palette._colors = {engine::Rgba(0, 1, 0)};
    LogCapture log;
    palette.Generate();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Please assign a valid texture."));
    // A failed Generate must leave the earlier colours in place rather than clear them first.
    EXPECT_EQ(palette.Colors().size(), 1u);
}

TEST(PaletteTest, ApplyColorClampsAndColoursAnOwnCopyOfTheMesh) {
    auto palette = MakePalette();
    palette->Generate();
    engine::SceneNode node("Rock");
    auto* display = node.AddComponent<engine::MeshDisplay>();
    display->sharedMesh = std::make_shared<engine::Mesh>("Rock");
    display->sharedMesh->vertices = {{0, 0}, {1, 0}, {0, 1}};
    // Three different coordinates, so that a vertex left uncoloured, or a write to the shared
    // mesh, is noticed.
    display->sharedMesh->uv = {{0, 0}, {1, 0}, {0, 1}};
    auto* applier = node.AddComponent<PaletteApplier>();
    applier->_palette = palette;

    LogCapture log;
    struct Case {
        int requested, applied;
        Vec2 uv;
    } cases[] = {{-3, 0, {0.125f, 0.25f}}, {5, 5, {0.375f, 0.75f}}, {42, 7, {0.875f, 0.75f}}};
    // One applier takes all three requests in turn, so each call must also replace what the last
    // one wrote.
    for (auto& c : cases) {
        applier->ApplyColor(c.requested);
        EXPECT_EQ(applier->SelectedColorIndex(), c.applied);
        ASSERT_TRUE(display->mesh);
        // The copy is named after the palette, "Soil", not after the mesh it came from.
        EXPECT_EQ(display->mesh->name, "Soil Mesh");
        EXPECT_EQ(display->mesh->uv, std::vector<Vec2>(3, c.uv));
    }
    EXPECT_EQ(display->sharedMesh->uv[1], Vec2(1, 0)) << "the shared mesh is left as it was";
    EXPECT_TRUE(log.lines.empty()) << "ApplyColor clamps, so GetUVCoord never warns";
}

TEST(PaletteTest, EmptyPaletteFallsBackToTheFirstCell) {
    Palette palette;
    palette._columns = 2;
    LogCapture log;
    // With no colours there is no last index to clamp to, so 3 becomes 0: the first of two columns
    // has its centre at 0.5 / 2 = 0.25.
    EXPECT_EQ(palette.GetUVCoord(3), Vec2(0.25f, 0.5f));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Index 3 is out of range, colors count: 0"));
}

} // namespace
