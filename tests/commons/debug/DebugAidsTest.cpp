/*
 * Checks what the debug helpers leave in two recorders that outlive a scene: DebugDraw's meshes
 * and DebugText's entries. Mesh calls are read back directly, but the label and frame-rate texts
 * reach the entries through handlers on the text pass, so those tests tick the scene, run a pass
 * and then read the list. Because the recorders are shared, tests clear them first, and the last
 * test compares the handler count before and after a scene's life.
 */
#include <gtest/gtest.h>

#include "commons/debug/DebugLabel.h"
#include "commons/debug/DebugMeshDrawer.h"
#include "commons/debug/FpsDisplay.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugText.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/Scene.h"

using namespace Thornvale::Commons::DebugUtilities;
using engine::Quat;
using engine::Vec3;

namespace {

TEST(DebugMeshDrawerTest, DrawsTheLibraryPrimitivesInTheCurrentColour) {
    // Meshes left by an earlier test would break the exact count below.
    engine::DebugDraw::Clear();
    const engine::Rgba green{0, 1, 0, 1};
    engine::DebugDraw::SetColor(green);
    const Quat turn = Quat::Euler(0, 0, 30);
    DebugMeshDrawer::DrawCircle({1, 2, 3}, turn, 2);
    DebugMeshDrawer::DrawCube({0, 0, 0}, Quat::Identity(), {1, 2, 3});
    DebugMeshDrawer::DrawSquare({0, 0, 0}, Quat::Identity(), {4, 5, 1});
    const auto& meshes = engine::DebugDraw::Meshes();
    ASSERT_EQ(meshes.size(), 3u);
    struct Expected {
        const char* library;
        Vec3 scale;
    };
    // The circle's last argument is doubled into x and y (2 gives 4, 4) with z at 1, so it acts as
    // a radius; the cube and the square pass their scale through unchanged.
    const Expected expected[] = {{"circle", {4, 4, 1}}, {"cube", {1, 2, 3}}, {"square", {4, 5, 1}}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].library);
        EXPECT_EQ(meshes[i].mesh, engine::MeshLibrary::Get(expected[i].library).get());
        EXPECT_EQ(meshes[i].scale, expected[i].scale);
        EXPECT_EQ(meshes[i].color, green);
    }
    EXPECT_EQ(meshes[0].position, (Vec3{1, 2, 3}));
    EXPECT_EQ(meshes[0].rotation, turn);
    // The current colour is shared too, so it goes back to white for whichever test draws next.
    engine::DebugDraw::SetColor(engine::Rgba::White());
    engine::DebugDraw::Clear();
}

struct DebugTextFixture : ::testing::Test {
    engine::Scene scene;
    void SetUp() override {
        scene.SetScreen({1080, 1920});
        engine::DebugText::Clear();
    }
    // Returns a reference to the shared list, so finish checking one result before running the
    // next pass.
    const std::vector<engine::DebugTextEntry>& Pass() {
        engine::DebugText::RunPass();
        return engine::DebugText::Entries();
    }
};

TEST_F(DebugTextFixture, LabelShowsItsMessageInTheTopStripUntilCleared) {
    auto* first = scene.CreateNode("Label A")->AddComponent<DebugLabel>();
    auto* label = scene.CreateNode("Label B")->AddComponent<DebugLabel>();
    label->_textAnchor = engine::TextAlign::LowerCenter;
    scene.Tick(0.02f);
    EXPECT_EQ(DebugLabel::Instance(), label); // the most recently started
    // Neither label has a message yet, and a label without one adds no entry, so the single entry
    // below comes from `label` alone.
    EXPECT_TRUE(Pass().empty());
    label->Print("hello");
    const auto& entries = Pass();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "hello");
    EXPECT_EQ(entries[0].anchor, engine::TextAlign::LowerCenter);
    EXPECT_EQ(entries[0].rect.width, 1080);
    EXPECT_EQ(entries[0].rect.height, 38); // (2 * 1920) / 100
    label->Clear();
    EXPECT_TRUE(Pass().empty());
    label->Print("gone");
    label->Node().SetActive(false); // a disabled label leaves the pass
    EXPECT_TRUE(Pass().empty());
    (void)first;
}

TEST_F(DebugTextFixture, FpsDisplayConvergesOnASteadyFrameTime) {
    auto* fps = scene.CreateNode("Fps")->AddComponent<FpsDisplay>();
    // 300 ticks of 0.02 s are 6 s, enough for the shown time to settle at 20.0 ms, and 1 / 0.02
    // gives the 50 fps.
    for (int i = 0; i < 300; ++i)
        scene.Tick(0.02f);
    const auto& entries = Pass();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "20.0 ms (50 fps)");
    EXPECT_EQ(entries[0].rect.height, 38);
    EXPECT_EQ(entries[0].fontSize, 10);
    EXPECT_EQ(entries[0].anchor, engine::TextAlign::UpperLeft);
    EXPECT_EQ(entries[0].color, (engine::Rgba{0, 0, 0, 1}));
    fps->Node().SetActive(false);
    EXPECT_TRUE(Pass().empty());
}

} // namespace

namespace {

// A scene torn down as a whole runs no OnDisable; the texts must still leave the pass.
TEST(DebugTextPassTest, TextsLeaveThePassWhenTheirSceneIsTornDown) {
    const std::size_t handlersBefore = engine::DebugText::OnPass().HandlerCount();
    {
        engine::Scene scene;
        scene.CreateNode("Label")->AddComponent<DebugLabel>()->Print("x");
        scene.CreateNode("Fps")->AddComponent<FpsDisplay>();
        scene.Tick(0.02f);
        // One handler for the label and one for the frame-rate text, counted as a difference
        // because others may already be attached.
        EXPECT_EQ(engine::DebugText::OnPass().HandlerCount(), handlersBefore + 2);
    }
    EXPECT_EQ(engine::DebugText::OnPass().HandlerCount(), handlersBefore);
    engine::DebugText::RunPass();
    EXPECT_TRUE(engine::DebugText::Entries().empty());
}

} // namespace
