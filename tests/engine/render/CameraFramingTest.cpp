#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"

using engine::Vec3;

namespace {

constexpr float kDepth = 16.0f;
constexpr float kWidth = 10.4f;
constexpr float kMinHeight = 11.0f;
constexpr float kBar = 100.0f; // the covering bar's height at 720 x 1280

// A camera 16 units in front of the field plane z = 0, framing it as the game does, under a bar
// along the screen's top edge that grows with the screen's short side.
struct FramedScene {
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    engine::ScreenElement* bar = nullptr;

    explicit FramedScene(engine::ScreenSize screen) {
        scene.SetScreen(screen);
        engine::SceneNode* node = scene.CreateNode("Camera");
        node->SetPosition({0, 50, -kDepth});
        camera = node->AddComponent<engine::Camera>();
        camera->framing = {kWidth, kMinHeight, kDepth, {}};
        bar = scene.CreateNode("Bar")->AddComponent<engine::ScreenElement>();
        const float scale = std::min(screen.width, screen.height) / 720.0f;
        bar->size = {static_cast<float>(screen.width), kBar * scale + screen.safe.top};
        bar->pivot = {0, 1};
        bar->Node().SetPosition({0, static_cast<float>(screen.height), 0});
        camera->framing.cover = bar;
    }
    Vec3 OnScreen(float x, float y) const { return camera->WorldToScreenPoint({x, y, 0}); }
    float BarBottom() const { return bar->Rect().min.y; }
};

struct Shape {
    const char* name;
    engine::ScreenSize screen;
    bool widthBinds; // portrait: the framing width fills the screen side to side
};

const Shape kShapes[] = {
    {"portrait 9:16", {720, 1280, {}}, true},
    {"portrait 20:9", {1080, 2400, {}}, true},
    {"portrait 4:3", {1536, 2048, {}}, true},
    {"portrait with a notch and a home bar", {1080, 2400, {90, 60, 0, 0}}, true},
    {"landscape 16:9", {1280, 720, {}}, false},
    {"landscape 20:9", {2400, 1080, {}}, false},
    {"landscape 21:9", {2520, 1080, {}}, false},
    {"landscape 4:3", {1024, 768, {}}, false},
};

TEST(CameraFraming, KeepsTheWidthAndTheFieldBelowTheBarOnEveryShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        FramedScene f(s.screen);
        const float width = static_cast<float>(s.screen.width);
        const float bottom = static_cast<float>(s.screen.safe.bottom);
        const float top = f.BarBottom();
        // The camera looks at the middle of the part the bar and the insets leave free.
        EXPECT_NEAR(f.OnScreen(0, 50).y, (bottom + top) * 0.5f, 0.5f);
        // The framing width fits side to side, edge to edge when it is what binds.
        const float left = f.OnScreen(-kWidth * 0.5f, 50).x, right = f.OnScreen(kWidth * 0.5f, 50).x;
        EXPECT_GE(left, -0.5f);
        EXPECT_LE(right, width + 0.5f);
        // The least field fits between the bottom inset and the bar, exactly so when it binds.
        const float low = f.OnScreen(0, 50 - kMinHeight * 0.5f).y,
                    high = f.OnScreen(0, 50 + kMinHeight * 0.5f).y;
        EXPECT_GE(low, bottom - 0.5f);
        EXPECT_LE(high, top + 0.5f);
        if (s.widthBinds) {
            EXPECT_NEAR(right - left, width, 0.5f);
        } else {
            EXPECT_NEAR(high - low, top - bottom, 0.5f);
            // ... and the column fills far more than the fifth of the width a fixed lens gave it.
            EXPECT_GT((right - left) / width, 0.3f);
        }
    }
}

TEST(CameraFraming, ATouchLandsOnTheFieldWhereThePictureShowsIt) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        FramedScene f(s.screen);
        const engine::Plane field{{0, 0, -1}, 0};
        for (Vec3 pixel : {Vec3{10, 20, 0}, Vec3{s.screen.width * 0.5f, s.screen.height * 0.9f, 0},
                           Vec3{s.screen.width - 5.0f, s.screen.height * 0.3f, 0}}) {
            const engine::Ray ray = f.camera->ScreenPointToRay(pixel);
            float enter = 0;
            ASSERT_TRUE(field.Raycast(ray, enter));
            const Vec3 world = ray.origin + ray.direction * enter;
            const Vec3 back = f.camera->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, pixel.x, 0.05f);
            EXPECT_NEAR(back.y, pixel.y, 0.05f);
            const Vec3 viaViewport = f.camera->ScreenToWorldPoint({pixel.x, pixel.y, kDepth});
            EXPECT_NEAR(viaViewport.x, world.x, 1e-3f);
            EXPECT_NEAR(viaViewport.y, world.y, 1e-3f);
        }
    }
}

TEST(CameraFraming, ABarThatCoversMostOfTheScreenStillLeavesHalfOfItToTheField) {
    FramedScene f({720, 1280, {}});
    f.bar->size.y = 1200;
    EXPECT_NEAR(f.OnScreen(0, 50).y, 320, 0.5f); // the middle of the lower half
}

TEST(CameraFraming, WithoutAWidthTheCameraKeepsItsPlainFieldOfView) {
    FramedScene f({1280, 720, {}});
    f.camera->framing.width = 0;
    f.camera->fieldOfView = 90; // the field plane 16 ahead: 32 units top to bottom
    EXPECT_NEAR(f.OnScreen(0, 50).y, 360, 0.01f);
    EXPECT_NEAR(f.OnScreen(0, 50 + 16).y, 720, 0.01f);
    EXPECT_NEAR(f.OnScreen(16 * 1280.0f / 720.0f, 50).x, 1280, 0.05f);
}

} // namespace
