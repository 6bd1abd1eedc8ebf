// The interface on screens of every shape: the canvas scale, anchors placed from the safe area's
// edges, a bar reaching out over the insets, and the canvas following a changed screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/CanvasScaler.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Lays out a small reference interface on many screen sizes and checks where its rectangles land.
// MakeLayout builds a canvas with a CanvasScaler and, through Anchored, nodes that carry a
// ScreenAnchor for the place and a ScreenElement for the size. The rectangles are valid only once
// the scaler has run, either by a direct Apply or by a scene tick. Inside and Overlap then compare
// them with the safe area and with each other.
struct Layout {
    SceneNode* canvas;
    ScreenElement* bar;
    std::vector<ScreenElement*> controls; // must lie in the safe area, apart from each other
};

// The anchor is a fraction of the safe area, with (0, 0) at its bottom left; offset and size are
// in reference units, which the canvas scale turns into pixels.
ScreenElement* Anchored(SceneNode& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
    SceneNode* node = parent.CreateChild(name);
    auto* placed = node->AddComponent<ScreenAnchor>();
    placed->anchor = anchor;
    placed->offset = offset;
    auto* element = node->AddComponent<ScreenElement>();
    element->size = size;
    return element;
}

// A reference 720 x 1280 interface: a 100 high top bar with a button at each end, a dialog.
Layout MakeLayout(Scene& scene) {
    SceneNode* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<CanvasScaler>();
    // Half the bar's height as the downward offset puts its top edge exactly on the safe area's
    // top.
    Layout layout{canvas, Anchored(*canvas, "Bar", {0.5f, 1}, {0, -50}, {720, 100}), {}};
    auto* bar = layout.bar->GetComponent<ScreenAnchor>();
    // These two flags stretch the bar over the insets to the screen's edges, while its bottom edge
    // stays where the anchor put it.
    bar->spanWidth = true;
    bar->reachTop = true;
    SceneNode& barNode = layout.bar->Node();
    // The buttons are children of the bar but are still placed from the safe area, so they do not
    // follow the stretched bar under a notch.
    layout.controls.push_back(Anchored(barNode, "Left", {0, 1}, {80, -50}, {120, 70}));
    layout.controls.push_back(Anchored(barNode, "Right", {1, 1}, {-80, -50}, {120, 70}));
    layout.controls.push_back(Anchored(*canvas, "Dialog", {0.5f, 0.55f}, {0, 0}, {560, 420}));
    return layout;
}

bool Inside(const PixelRect& r, const PixelRect& area) {
    // A hundredth of a pixel of slack absorbs float rounding at edges that should coincide.
    const float e = 0.01f;
    return r.min.x >= area.min.x - e && r.min.y >= area.min.y - e && r.max.x <= area.max.x + e &&
           r.max.y <= area.max.y + e;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    // The comparisons are strict, so rectangles that merely touch do not overlap.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

} // namespace

TEST(ScreenAnchor, EveryShapeKeepsControlsInTheSafeAreaApartAndTheBarEdgeToEdge) {
    // The expected scale is the smaller of the safe area's short side over 720 and its long side
    // over 1280. For 1536 x 2048 that is min(2.13, 1.6) = 1.6. The insets are listed as top,
    // bottom, left, right.
    const struct {
        ScreenSize screen;
        float scale;
    } cases[] = {{{720, 1280, {}}, 1.0f},
                 {{1080, 2400, {}}, 1.5f},                      // 20:9
                 {{1536, 2048, {}}, 1.6f},                      // 4:3: the height is the tighter side
                 {{1280, 720, {}}, 1.0f},                       // landscape
                 {{1080, 2520, {}}, 1.5f},                      // 21:9
                 {{2520, 1080, {0, 0, 120, 120}}, 1.5f},        // 21:9 landscape, notch at the side
                 {{1080, 2400, {130, 70, 0, 0}}, 1.5f},         // notch and home bar
                 {{768, 1024, {40, 20, 0, 0}}, 964.0f / 1280}}; // 4:3 with insets: the safe height is tighter
    for (const auto& c : cases) {
        Scene scene;
        Layout layout = MakeLayout(scene);
        const ScreenSize& s = c.screen;
        auto* scaler = layout.canvas->GetComponent<CanvasScaler>();
        EXPECT_NEAR(scaler->ScaleFor(s), c.scale, 1e-4f) << s.width << " x " << s.height;
        scaler->Apply(s);
        // The y axis points up, so the bottom inset raises the minimum and the top inset lowers
        // the maximum.
        const PixelRect safe{
            {static_cast<float>(s.safe.left), static_cast<float>(s.safe.bottom)},
            {static_cast<float>(s.width - s.safe.right), static_cast<float>(s.height - s.safe.top)}};
        const PixelRect bar = layout.bar->Rect();
        EXPECT_NEAR(bar.min.x, 0, 0.01f) << s.width << " x " << s.height;
        EXPECT_NEAR(bar.max.x, s.width, 0.01f);
        EXPECT_NEAR(bar.max.y, s.height, 0.01f) << "the bar covers the notch";
        // With a top inset of 130 on 1080 x 2400 the safe top is 2270, so the bar runs from 2270 -
        // 150 = 2120 up to 2400.
        EXPECT_NEAR(bar.min.y, safe.max.y - 100 * c.scale, 0.01f)
            << "and is its own height below the safe area's top";
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
            const PixelRect r = layout.controls[i]->Rect();
            EXPECT_TRUE(Inside(r, safe))
                << layout.controls[i]->Node().Name() << " at " << s.width << " x " << s.height;
            for (std::size_t j = i + 1; j < layout.controls.size(); ++j)
                EXPECT_FALSE(Overlap(r, layout.controls[j]->Rect()))
                    << layout.controls[i]->Node().Name() << " and " << layout.controls[j]->Node().Name();
        }
        EXPECT_TRUE(Overlap(layout.controls[0]->Rect(), bar)) << "the bar's buttons sit in the bar";
        EXPECT_FALSE(Overlap(layout.controls[2]->Rect(), bar)) << "the dialog stays clear of the bar";
    }
}

TEST(ScreenAnchor, InsetsTooLargeForTheScreenStillLeaveMostOfItToTheGame) {
    Scene scene;
    Layout layout = MakeLayout(scene);
    const ScreenSize screen{720, 1280, {2000, 2000, 900, -50}};
    const PixelRect safe = ScreenAnchor::SafeArea(screen);
    // An inset is cut to a quarter of its side: 900 becomes 720 / 4 = 180 and 2000 becomes 1280 /
    // 4 = 320.
    EXPECT_EQ(safe.min, (Vec2{180, 320}));
    EXPECT_EQ(safe.max, (Vec2{720, 960})) << "a negative inset counts as none";
    layout.canvas->GetComponent<CanvasScaler>()->Apply(screen);
    for (const ScreenElement* e : layout.controls) {
        const PixelRect r = e->Rect();
        EXPECT_TRUE(std::isfinite(r.min.x) && std::isfinite(r.max.y)) << e->Node().Name();
        // The area here is the whole screen and not the safe area.
        EXPECT_TRUE(Inside(r, {{0, 0}, {720, 1280}})) << e->Node().Name();
    }
}

TEST(ScreenAnchor, TheCanvasFollowsAChangedScreenIncludingHiddenElements) {
    Scene scene;
    Layout layout = MakeLayout(scene);
    layout.controls[2]->Node().SetActive(false); // a hidden dialog is placed all the same
    scene.Tick(0.02f);
    // The button's centre is 80 left of the edge and its half width is 60, so it ends at 720 - 80
    // + 60 = 700.
    EXPECT_NEAR(layout.controls[1]->Rect().max.x, 700, 0.01f);

    scene.SetScreen({1280, 720, {0, 30, 60, 60}});
    // Apply is not called in this test, so the tick itself has to notice the new screen and lay
    // the canvas out again.
    scene.Tick(0.02f);
    const float scale = 1160.0f / 1280; // the safe area's long side is the tighter one
    // The long side gives 1160 / 1280 = 0.906 and the short one 690 / 720 = 0.958; the smaller
    // wins.
    EXPECT_NEAR(layout.canvas->LossyScale().x, scale, 1e-5f);
    EXPECT_NEAR(layout.controls[1]->Rect().max.x, 1280 - 60 - 20 * scale, 0.01f)
        << "right button moved to the new edge";
    EXPECT_NEAR(layout.bar->Rect().max.x, 1280, 0.01f);
    const PixelRect dialog = layout.controls[2]->Rect();
    // The safe height is 720 - 30 = 690, so the hidden dialog's centre moves to 30 + 379.5 =
    // 409.5.
    EXPECT_NEAR((dialog.min.y + dialog.max.y) * 0.5f, 30 + 0.55f * 690, 0.01f);
}
