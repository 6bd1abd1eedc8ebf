// Immediate-mode debug output: each pass starts empty, and nothing grows without bound.
#include <gtest/gtest.h>

#include "engine/render/DebugDraw.h"
#include "engine/render/DebugText.h"
#include "engine/render/MeshLibrary.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Drives the two immediate-mode outputs and inspects the lists they leave behind.
// DebugText::RunPass calls the handlers registered on OnPass and keeps what they drew as Entries,
// while DebugDraw gathers meshes, texts and lines until Clear. Both are reached through static
// calls, so their state outlasts a test: handlers have to be removed and the lists cleared.
struct FpsLikeLabel {
    int passes = 0;
    void DrawPass() {
        ++passes;
        DebugText::Draw("frame " + std::to_string(passes), GuiRect{0, 0, 720, 25}, TextAlign::UpperRight, 0,
                        Rgba{1, 1, 0, 1});
    }
};

} // namespace

TEST(DebugText, EachPassHoldsOnlyWhatItsHandlersDrew) {
    FpsLikeLabel label;
    DebugText::OnPass().Add<&FpsLikeLabel::DrawPass>(&label);
    DebugText::RunPass();
    DebugText::RunPass();
    ASSERT_EQ(DebugText::Entries().size(), 1u);
    // Two passes ran but one entry is left, with the second pass's text: a pass replaces the
    // entries and does not append.
    EXPECT_EQ(DebugText::Entries()[0].text, "frame 2");
    EXPECT_EQ(DebugText::Entries()[0].anchor, TextAlign::UpperRight);
    EXPECT_EQ(DebugText::Entries()[0].rect.height, 25.0f);

    DebugText::OnPass().Remove<&FpsLikeLabel::DrawPass>(&label);
    DebugText::RunPass();
    EXPECT_TRUE(DebugText::Entries().empty());
}

TEST(DebugText, AThrowingHandlerIsLoggedAndTheNextPassRuns) {
    LogCapture log;
    // Only the address of this variable matters, as the key for removing the handler again.
    int key = 0;
    DebugText::OnPass().Add(&key, [] { throw std::runtime_error("bad label"); });
    DebugText::RunPass();
    DebugText::OnPass().Remove(&key);
    // With the throwing handler gone this pass logs nothing, so the error count stays at 1.
    DebugText::RunPass();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(DebugDraw, ClearEmptiesAndAFullListDropsInsteadOfGrowing) {
    DebugDraw::Clear();
    const Mesh& square = *MeshLibrary::Get("square");
    DebugDraw::MeshAt(square, {1, 2, 3}, Quat::Identity(), {2, 2, 1}, DebugDraw::CurrentColor(), true);
    DebugDraw::Text("hi", {10, 10}, Rgba::White());
    ASSERT_EQ(DebugDraw::Meshes().size(), 1u);
    EXPECT_EQ(DebugDraw::Meshes()[0].mesh, &square);
    EXPECT_TRUE(DebugDraw::Meshes()[0].wire);

    for (std::size_t i = 0; i < DebugDraw::kMaxPerList + 5; ++i)
        DebugDraw::Line({0, 0, 0}, {1, 1, 0}, Rgba::White());
    // The limit holds per list: the mesh and the text drawn above take no room from the lines, so
    // exactly 5 are dropped.
    EXPECT_EQ(DebugDraw::Lines().size(), DebugDraw::kMaxPerList);
    EXPECT_EQ(DebugDraw::DroppedCount(), 5u);

    DebugDraw::Clear();
    EXPECT_TRUE(DebugDraw::Lines().empty() && DebugDraw::Texts().empty() && DebugDraw::Meshes().empty());
    EXPECT_EQ(DebugDraw::DroppedCount(), 0u);
}
