#include "app/desktop/CameraView.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"

namespace {

// The picture is drawn through CameraView and touches go through the camera's own rays: both must
// put a point of the field on the same pixel, or the finger would carve beside what it touches.
TEST(CameraView, DrawsEveryPointWhereTheCameraProjectsItOnEveryShape) {
    struct Case {
        const char* name;
        engine::ScreenSize screen;
        bool framed;
    };
    const Case cases[] = {
        {"portrait, framed below the bar", {720, 1280, {}}, true},
        {"landscape 21:9 with side insets", {2520, 1080, {0, 40, 60, 60}}, true},
        {"portrait with a notch", {1080, 2400, {90, 60, 0, 0}}, true},
        {"plain field of view", {1280, 720, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene;
        scene.SetScreen(c.screen);
        engine::SceneNode* node = scene.CreateNode("Camera");
        node->SetPosition({0.5f, 30, -16});
        node->SetRotation(engine::Quat::Euler(2, -1, 3)); // a shaking camera is turned a little
        auto* camera = node->AddComponent<engine::Camera>();
        if (c.framed) {
            auto* bar = scene.CreateNode("Bar")->AddComponent<engine::ScreenElement>();
            bar->size = {static_cast<float>(c.screen.width), 150};
            bar->pivot = {0, 1};
            bar->Node().SetPosition({0, static_cast<float>(c.screen.height), 0});
            camera->framing = {10.4f, 11, 16, bar};
        }
        const CameraView view = CameraView::Of(*camera, c.screen.width, c.screen.height);
        for (engine::Vec3 world :
             {engine::Vec3{0, 30, 0}, engine::Vec3{-4.5f, 25, 0}, engine::Vec3{4, 36, -1}}) {
            const engine::Vec3 projected = camera->WorldToScreenPoint(world); // y up from the bottom
            const engine::Vec3 seen = view.ToView(world);
            EXPECT_NEAR(view.PixelX(seen), projected.x, 0.05f);
            EXPECT_NEAR(view.PixelY(seen), c.screen.height - projected.y, 0.05f); // y down from the top
        }
    }
}

} // namespace
