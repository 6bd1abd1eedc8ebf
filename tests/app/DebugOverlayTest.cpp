// The F1 overlay draws the game's debug lines and the physics outlines over the scene.
#include <gtest/gtest.h>

#include "OffscreenRender.h"
#include "app/desktop/DebugOverlay.h"
#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/Renderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/DebugDraw.h"

TEST(DebugOverlay, DrawsDebugLinesAndColliderOutlinesWhereTheCameraSeesThem) {
    engine::Scene scene;
    scene.SetScreen({200, 300});
    scene.CreateNode("Camera")->AddComponent<engine::Camera>()->Node().SetPosition({0, 0, -10});
    engine::SceneNode* boxNode = scene.CreateNode("Box");
    boxNode->SetPosition({1, 1, 0});
    boxNode->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
    engine::DebugDraw::Clear();
    engine::DebugDraw::Line({-3, -2, 0}, {3, -2, 0}, {1, 0, 1, 1});

    OffscreenCanvas canvas(200, 300);
    Renderer renderer(canvas.Target(), nullptr);
    renderer.Draw(scene);
    DebugOverlay(canvas.Target(), nullptr).Draw(scene, renderer.LastView(), "");
    engine::DebugDraw::Clear();
    const engine::Texture picture = canvas.ReadPixels();

    auto touched = [&](engine::Vec3 world, engine::Rgba32 colour) {
        // One pixel either way: a one-pixel line may land on the neighbour of the exact spot.
        const engine::Vec2 p = offscreen::PixelOf(scene, world);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (offscreen::Near(picture.GetPixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy),
                                    colour))
                    return true;
        return false;
    };
    EXPECT_TRUE(touched({0, -2, 0}, {255, 0, 255, 255}));
    // The box's left edge at x = 0, from y = 0 to 2; its middle stays empty.
    EXPECT_TRUE(touched({0, 1, 0}, offscreen::ToBytes({0.2f, 1.0f, 0.3f, 1})));
    EXPECT_FALSE(touched({1, 1, 0}, offscreen::ToBytes({0.2f, 1.0f, 0.3f, 1})));
}
