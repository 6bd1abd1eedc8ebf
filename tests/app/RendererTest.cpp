// Off-screen rendering: pictures of the asked size, things where the camera puts them, near in
// front of far whatever the order, the interface in screen pixels from the bottom-left.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "OffscreenRender.h"
#include "PlayedGame.h"
#include "app/desktop/DemoSession.h"
#include "app/desktop/FontLocator.h"
#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/TextRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Button.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "support/AllocationCounter.h"
#include "support/TemporaryDataFolder.h"

using engine::Rgba;
using engine::Rgba32;
using engine::Vec3;

namespace {

// The two colours differ by at least 0.7 in both red and green, so within a small tolerance one
// cannot pass for the other.
constexpr Rgba kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Rgba kGreen{0.1f, 0.8f, 0.2f, 1};

// A flat square facing the camera, `withNormals` or left to the renderer's face normals.
std::shared_ptr<engine::Mesh> Square(float size, bool withNormals = true) {
    auto mesh = std::make_shared<engine::Mesh>("square");
    const float h = size * 0.5f;
    // The order is bottom-left, top-left, top-right, bottom-right. With the camera at negative z
    // looking along +z, both triangles below run clockwise on screen, which makes this side the
    // front. Tests that change the indices rely on this numbering.
    mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    if (withNormals)
        mesh->normals.assign(4, Vec3{0, 0, -1});
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->NotifyChanged();
    return mesh;
}

class RenderScene : public ::testing::Test {
protected:
    // The camera stands 10 units in front of z = 0, where most tests put their objects. With its
    // 60 degree field the picture there covers about 11.5 units in height and, at 240 x 400, about
    // 6.9 in width, so an object at z = 0 has to stay within roughly 3.4 units of the middle to be
    // seen.
    void SetUp() override {
        scene.SetScreen({kWidth, kHeight});
        engine::SceneNode* cameraNode = scene.CreateNode("Camera");
        cameraNode->SetPosition({0, 0, -10});
        camera = cameraNode->AddComponent<engine::Camera>();
    }

    // Returns the display so that a caller can still disable it or reach its node. The mesh is
    // held by shared pointer, so it has to be in its final shape, broken or not, before the
    // picture is rendered.
    engine::MeshDisplay* AddMesh(const std::string& name, Vec3 position, std::shared_ptr<engine::Mesh> mesh,
                                 Rgba color) {
        engine::SceneNode* node = scene.CreateNode(name);
        node->SetPosition(position);
        auto* display = node->AddComponent<engine::MeshDisplay>();
        display->sharedMesh = std::move(mesh);
        display->color = color;
        return display;
    }

    Rgba32 Background() const { return offscreen::ToBytes(camera->background); }

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 400;
    engine::Scene scene;
    engine::Camera* camera = nullptr;
};

} // namespace

TEST(DemoRender, WritesAPngOfTheAskedSizeWithTheDemoColoursInPlace) {
    TemporaryDataFolder folder;
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{360, 640}, Size{720, 1280}, Size{500, 420}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto session = CreateDemoSession(SessionOptions{});
        engine::Scene& scene = session->Scene();
        scene.SetScreen({size.width, size.height});
        session->PrepareFrame(0); // lays the interface out for the screen
        const std::filesystem::path file = folder.File("demo.png");
        // Saving and loading again puts the file itself under test: the size and all colours below
        // are read from the decoded PNG, not from the renderer's memory.
        ASSERT_TRUE(Screenshot::Save(scene, file));

        std::shared_ptr<engine::Texture> png = engine::Texture::LoadPng(file);
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(png->width, size.width);
        EXPECT_EQ(png->height, size.height);
        // The checker's dark texels are its bottom-left and top-right quarters.
        const float q = DemoSession::kQuadSize * 0.25f;
        // A quarter of the quad's size away from its centre, on both axes, is the middle of one
        // checker quarter. That is as far as a sample can get from the borders between texels,
        // where a rounding error could pick the wrong colour.
        const Vec3 centre = DemoSession::kQuadCentre;
        EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(*png, scene, centre + Vec3{-q, -q, 0}),
                                    DemoSession::kCheckerDark));
        EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(*png, scene, centre + Vec3{q, q, 0}),
                                    DemoSession::kCheckerDark));
        EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(*png, scene, centre + Vec3{-q, q, 0}),
                                    DemoSession::kCheckerLight));
        EXPECT_TRUE(offscreen::Near(png->GetPixel(2, 2), offscreen::ToBytes(scene.MainCamera()->background)));
        // The panel along the top, blended over the sky; the title in white on it.
        const Rgba sky = scene.MainCamera()->background;
        const Rgba panel = DemoSession::kPanelColor;
        // Moving from the sky towards the panel by the panel's alpha is ordinary blending over an
        // opaque background, so the expected colour follows the demo's constants if they change.
        const Rgba blended = Rgba::Lerp(sky, panel, panel.a);
        // Rows count from the bottom, so height - 4 is just under the top edge, and column 4 keeps
        // clear of the centred title.
        EXPECT_TRUE(offscreen::Near(png->GetPixel(4, size.height - 4), offscreen::ToBytes(blended), 4));
        if (!FontLocator::Find().empty()) {
            // The box is 160 x 100 pixels around the title. A share of 0.03 is about 480 of its
            // 16,000 pixels, enough to show that strokes were drawn without depending on the
            // font's exact shapes.
            const double white = offscreen::Share(
                *png, size.width / 2 - 80, size.height - 110, size.width / 2 + 80, size.height - 10,
                [](Rgba32 c) { return c.r > 200 && c.g > 200 && c.b > 200; });
            EXPECT_GT(white, 0.03) << "the title's strokes";
        }
    }
}

TEST_F(RenderScene, NearerSurfaceHidesTheFartherOneWhicheverWasAddedFirst) {
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near added first" : "near added last");
        // Each pass builds its own scene instead of using the fixture's, so the order of adding is
        // the only difference between the two.
        engine::Scene fresh;
        fresh.SetScreen({kWidth, kHeight});
        fresh.CreateNode("Camera")->AddComponent<engine::Camera>()->Node().SetPosition({0, 0, -10});
        auto add = [&](Vec3 position, float size, Rgba color) {
            engine::SceneNode* node = fresh.CreateNode("Square");
            node->SetPosition(position);
            auto* display = node->AddComponent<engine::MeshDisplay>();
            display->sharedMesh = Square(size);
            display->color = color;
        };
        if (nearFirst)
            add({0, 0, -3}, 2, kGreen);
        add({0.5f, 0, 0}, 3, kRed);
        if (!nearFirst)
            add({0, 0, -3}, 2, kGreen);
        const engine::Texture picture = offscreen::Render(fresh);
        // Divided by distance from the camera, the near square reaches 1/7 = 0.143 to each side
        // and the far one from -0.1 to 0.2. This point, 0.3/7 = 0.043, is covered by both, while
        // the next, 1.8/10 = 0.18, is covered by the far square alone.
        EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(picture, fresh, {0.3f, 0, -3}),
                                    offscreen::ToBytes(kGreen)));
        // Where only the far square reaches, it shows.
        EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(picture, fresh, {1.8f, 0.0f, 0}),
                                    offscreen::ToBytes(kRed)));
    }
}

TEST_F(RenderScene, PerspectiveSizeAndCameraPoseDecideWhereThingsLand) {
    AddMesh("Square", {0, 0, 0}, Square(2), kRed);
    const Rgba32 red = offscreen::ToBytes(kRed);
    // Counts the red pixels of one row and puts the column of the leftmost in `first`, or -1 when
    // the row has none. The count equals the square's width only because nothing else in the scene
    // is red.
    auto redWidthOnRow = [&](const engine::Texture& picture, int row, int& first) {
        int count = 0;
        first = -1;
        for (int x = 0; x < picture.width; ++x)
            if (offscreen::Near(picture.GetPixel(x, row), red)) {
                if (first < 0)
                    first = x;
                ++count;
            }
        return count;
    };
    // 2 units at 10 units away with a 60 degree field: 2 / (2 * 10 * tan 30) of the height.
    const float expected = 2.0f / (2.0f * 10.0f * std::tan(30.0f * engine::kDeg2Rad)) * kHeight;
    int first = 0;
    const engine::Texture centred = offscreen::Render(scene);
    // The expected width is 0.173 of 400 rows, about 69.3 pixels, so the left edge should be near
    // column (240 - 69.3) / 2 = 85.4. The two pixels of slack allow for rounding at the edges.
    EXPECT_NEAR(redWidthOnRow(centred, kHeight / 2, first), expected, 2.0f);
    EXPECT_NEAR(first, (kWidth - expected) * 0.5f, 2.0f);

    // A camera shaken to the right and up sees the square further left and further down.
    camera->Node().SetPosition({0.5f, 0.5f, -10});
    const engine::Texture shaken = offscreen::Render(scene);
    // Two units span `expected` pixels, so half a unit is a quarter of that, about 17.3. The same
    // figure serves both axes because pixels are square.
    const float shift = 0.5f / 2.0f * expected;
    // The shaken square covers rows 148 to 217 or so, which means the middle row, 200, still
    // crosses it at full width.
    EXPECT_NEAR(redWidthOnRow(shaken, kHeight / 2, first), expected, 2.0f);
    EXPECT_NEAR(first, (kWidth - expected) * 0.5f - shift, 2.0f);
    // These two probes pin the vertical shift: row 150 is just inside the bottom edge at about
    // 148, and row 219 is just above the top edge at about 217. A shift in the wrong direction
    // would fail both.
    EXPECT_TRUE(offscreen::Near(
        shaken.GetPixel(kWidth / 2, static_cast<int>(kHeight / 2 - expected / 2 - shift + 2)), red));
    EXPECT_FALSE(offscreen::Near(
        shaken.GetPixel(kWidth / 2, static_cast<int>(kHeight / 2 + expected / 2 - shift + 2)), red));
}

TEST_F(RenderScene, FacesTurnedToTheCameraKeepTheirColourAndWallsGetDarker) {
    EXPECT_FLOAT_EQ(Renderer::Light({0, 0, -1}), 1.0f);
    // The other five axis directions must all be visibly darker than a face towards the camera,
    // yet keep at least half their light so that walls do not turn black.
    for (const Vec3 wall : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{0, 0, 1}}) {
        EXPECT_LT(Renderer::Light(wall), 0.9f);
        EXPECT_GE(Renderer::Light(wall), 0.5f);
    }
    // With and without normals of its own, a face turned to the camera shows its exact colour:
    // the renderer's face normal must point back at the camera for clockwise front faces.
    AddMesh("Normals", {-1.5f, 0, 0}, Square(1.5f, true), kGreen);
    AddMesh("FaceNormals", {1.5f, 0, 0}, Square(1.5f, false), kGreen);
    const engine::Texture picture = offscreen::Render(scene);
    EXPECT_TRUE(
        offscreen::Near(offscreen::ColourAtWorld(picture, scene, {-1.5f, 0, 0}), offscreen::ToBytes(kGreen)));
    EXPECT_TRUE(
        offscreen::Near(offscreen::ColourAtWorld(picture, scene, {1.5f, 0, 0}), offscreen::ToBytes(kGreen)));
}

TEST_F(RenderScene, SpritesParticlesAndLabelsShowInTheWorld) {
    engine::SceneNode* spriteNode = scene.CreateNode("Sprite");
    spriteNode->SetPosition({-1.5f, 2, 0});
    auto* sprite = spriteNode->AddComponent<engine::SpriteDisplay>();
    sprite->color = kGreen;
    sprite->size = {1, 1};

    engine::SceneNode* burstNode = scene.CreateNode("Burst");
    burstNode->SetPosition({1.5f, 2, 0});
    auto* burst = burstNode->AddComponent<engine::ParticleEffect>();
    burst->speed = 0.0f; // every particle stays where it was emitted
    burst->size = 0.8f;
    burst->SetStartColor(kRed);
    // No time is stepped before the picture, so the particles have to exist as soon as Play
    // returns. The assertion below keeps an empty burst from showing up later as a puzzling colour
    // mismatch.
    burst->Play();
    ASSERT_FALSE(burst->Particles().empty());

    engine::SceneNode* labelNode = scene.CreateNode("Label");
    labelNode->SetPosition({0, -2, 0});
    auto* label = labelNode->AddComponent<engine::TextLabel>();
    label->text = "关卡 3 通过!";
    label->color = {1, 1, 0, 1};
    label->fontSize = 60;

    const engine::Texture picture = offscreen::Render(scene);
    EXPECT_TRUE(
        offscreen::Near(offscreen::ColourAtWorld(picture, scene, {-1.5f, 2, 0}), offscreen::ToBytes(kGreen)));
    EXPECT_TRUE(
        offscreen::Near(offscreen::ColourAtWorld(picture, scene, {1.5f, 2, 0}), offscreen::ToBytes(kRed), 8));
    // The skip comes after the sprite and particle checks, so those still run on a machine without
    // a font.
    if (FontLocator::Find().empty())
        GTEST_SKIP() << "no CJK font installed";
    // The label's place is projected to a pixel, here about (120, 131), and yellow is looked for
    // in a box 120 wide and 24 high around it. Only a small share is asked for, since strokes fill
    // little of the box.
    const engine::Vec2 at = offscreen::PixelOf(scene, {0, -2, 0});
    const double yellow = offscreen::Share(picture, static_cast<int>(at.x) - 60, static_cast<int>(at.y) - 12,
                                           static_cast<int>(at.x) + 60, static_cast<int>(at.y) + 12,
                                           [](Rgba32 c) { return c.r > 180 && c.g > 180 && c.b < 100; });
    EXPECT_GT(yellow, 0.05);
}

TEST_F(RenderScene, InactiveDisabledAndHalfBuiltMeshesAreLeftOut) {
    AddMesh("Inactive", {-1.5f, 0, 0}, Square(1), kRed)->Node().SetActive(false);
    AddMesh("Disabled", {0, 0, 0}, Square(1), kRed)->SetEnabled(false);
    auto broken = Square(1);
    // Three normals for four vertices make the whole mesh unusable, so nothing of it may be drawn.
    // The bad index further down is milder: only the triangle that uses it is dropped.
    broken->normals.pop_back(); // normals no longer one per vertex
    AddMesh("Broken", {1.5f, 0, 0}, broken, kRed);
    auto badIndex = Square(1);
    badIndex->triangles = {0, 1, 7, 0, 2, 3}; // the first triangle points past the vertices
    AddMesh("BadIndex", {0, 2, 0}, badIndex, kGreen);
    const engine::Texture picture = offscreen::Render(scene);
    for (const Vec3 p : {Vec3{-1.5f, 0, 0}, Vec3{0, 0, 0}, Vec3{1.5f, 0, 0}})
        EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(picture, scene, p), Background()));
    // The good triangle (0, 2, 3) of the last mesh is its lower-right half.
    EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(picture, scene, {0.3f, 1.7f, 0}),
                                offscreen::ToBytes(kGreen)));
    // This point is in the upper-left half, which the triangle with index 7 would have covered, so
    // it shows that the bad triangle was skipped rather than drawn with some other vertex.
    EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(picture, scene, {-0.3f, 2.3f, 0}), Background()));
}

TEST_F(RenderScene, ASurfaceReachingBehindTheCameraIsCutAtTheNearPlane) {
    // A floor from behind the camera far into the distance: only its part ahead may show, in the
    // lower half of the picture, and nothing may be mirrored into the upper half.
    auto floor = std::make_shared<engine::Mesh>("floor");
    // The floor runs from 10 units behind the camera to 50 ahead. Projected without a cut, the
    // corners behind would land on the wrong side of the horizon. The winding is clockwise seen
    // from above, so the upper side is the front.
    floor->vertices = {{-5, 0, -20}, {-5, 0, 40}, {5, 0, 40}, {5, 0, -20}};
    floor->triangles = {0, 1, 2, 0, 2, 3};
    floor->NotifyChanged();
    AddMesh("Floor", {0, -2, 0}, floor, kRed);
    const engine::Texture picture = offscreen::Render(scene);
    // The floor's normal points up, so its red is darkened by the lighting and an exact match
    // would fail. Even at half light, red stays near 115, above the limit of 100.
    auto reddish = [](Rgba32 c) { return c.r > 100 && c.g < 60; };
    // In the lowest quarter the camera sees the floor 3.5 to 7 units ahead, where the view is at
    // most about 2.4 units to each side, well within the floor's 5. The quarter should therefore
    // be almost entirely red.
    EXPECT_GT(offscreen::Share(picture, 0, 0, kWidth, kHeight / 4, reddish), 0.9);
    EXPECT_EQ(offscreen::Share(picture, 0, kHeight / 2 + 2, kWidth, kHeight, reddish), 0.0);
}

TEST_F(RenderScene, InterfaceElementsSitInPixelsFromTheBottomLeftLaterOnTop) {
    auto element = [&](const std::string& name, engine::Vec2 position, engine::Vec2 size, Rgba color) {
        engine::SceneNode* node = scene.CreateNode(name);
        node->SetPosition({position.x, position.y, 0});
        auto* e = node->AddComponent<engine::ScreenElement>();
        e->size = size;
        // With the pivot at the corner, the node's position is the element's bottom-left pixel, so
        // the sample points below can be worked out by simple addition.
        e->pivot = {0, 0};
        e->color = color;
        return e;
    };
    // The two overlap in columns 40 to 70. Column 20 belongs to the first alone and column 50 to
    // both, so green there proves that the later element is on top.
    element("Under", {10, 10}, {60, 40}, kRed);
    element("Over", {40, 10}, {60, 40}, kGreen);
    // A fully transparent element has a rectangle but must leave no trace in the picture; (170,
    // 320) lies inside it.
    element("HitArea", {150, 300}, {50, 50}, {1, 1, 1, 0});
    auto* image = element("Image", {150, 150}, {40, 40}, Rgba::White());
    // One texel wide and two high, stretched over rows 150 to 190, so the colours change at row
    // 170. Rows 155 and 185 are well clear of that, and swapped colours would mean the image was
    // drawn upside down.
    image->image = std::make_shared<engine::Texture>(1, 2);
    image->image->SetPixel(0, 0, offscreen::ToBytes(kRed));   // bottom row
    image->image->SetPixel(0, 1, offscreen::ToBytes(kGreen)); // top row

    const engine::Texture picture = offscreen::Render(scene);
    EXPECT_TRUE(offscreen::Near(picture.GetPixel(20, 20), offscreen::ToBytes(kRed)));
    EXPECT_TRUE(offscreen::Near(picture.GetPixel(50, 20), offscreen::ToBytes(kGreen)));
    // This is the mirror image of (20, 20), where the red element would appear if rows were
    // counted from the top.
    EXPECT_TRUE(offscreen::Near(picture.GetPixel(20, kHeight - 20), Background()));
    EXPECT_TRUE(offscreen::Near(picture.GetPixel(170, 320), Background()));
    EXPECT_TRUE(offscreen::Near(picture.GetPixel(170, 155), offscreen::ToBytes(kRed)));
    EXPECT_TRUE(offscreen::Near(picture.GetPixel(170, 185), offscreen::ToBytes(kGreen)));
}

TEST_F(RenderScene, MeshFacesTurnedAwayAreLeftOutButSpritesShowBothSides) {
    // The normals still point at the camera; only the index order is reversed. So it is the
    // winding, not the normals, that decides whether a face is left out.
    auto away = Square(1.5f);
    away->triangles = {0, 2, 1, 0, 3, 2}; // counter-clockwise as the camera sees it
    AddMesh("Away", {-1.5f, 0, 0}, away, kRed);
    engine::SceneNode* turned = scene.CreateNode("TurnedSprite");
    turned->SetPosition({1.5f, 0, 0});
    turned->SetRotation(engine::Quat::Euler(0, 180, 0));
    turned->AddComponent<engine::SpriteDisplay>()->color = kGreen;
    const engine::Texture picture = offscreen::Render(scene);
    EXPECT_TRUE(offscreen::Near(offscreen::ColourAtWorld(picture, scene, {-1.5f, 0, 0}), Background()));
    EXPECT_TRUE(
        offscreen::Near(offscreen::ColourAtWorld(picture, scene, {1.5f, 0, 0}), offscreen::ToBytes(kGreen)));
}

TEST_F(RenderScene, AHeldButtonIsDrawnDarkerThanItsFace) {
    engine::SceneNode* node = scene.CreateNode("Button");
    node->SetPosition({120, 200, 0});
    auto* face = node->AddComponent<engine::ScreenElement>();
    face->size = {80, 40};
    face->color = kGreen;
    auto* button = node->AddComponent<engine::Button>();
    const Rgba32 normal = offscreen::Render(scene).GetPixel(120, 200);
    EXPECT_TRUE(offscreen::Near(normal, offscreen::ToBytes(kGreen)));
    button->SetPressed(true);
    const Rgba32 held = offscreen::Render(scene).GetPixel(120, 200);
    // The face's green is about 204, so a held button has to fall below about 164, a difference a
    // player can see.
    EXPECT_LT(held.g, normal.g - 40) << "a held button shows that the press took";
    button->SetPressed(false);
    EXPECT_TRUE(offscreen::Near(offscreen::Render(scene).GetPixel(120, 200), normal));
}

// Two sprites on the same spot, the green one a little nearer: the depths decide which shows,
// unless a sprite sorts at another node or is moved nearer in the order.
TEST_F(RenderScene, SortAtAndSortNearerDecideTheDrawingOrderOnly) {
    auto sprite = [&](const char* name, float z, Rgba color) {
        engine::SceneNode* node = scene.CreateNode(name);
        node->SetPosition({0, 0, z});
        auto* s = node->AddComponent<engine::SpriteDisplay>();
        s->color = color;
        return s;
    };
    engine::SpriteDisplay* red = sprite("Red", 0.0f, kRed);
    sprite("Green", -0.05f, kGreen);
    engine::SceneNode* far = scene.CreateNode("FarHinge");
    far->SetPosition({0, 0, 2});
    // Renders the scene anew on each call, so a change to a sprite's sorting fields shows in the
    // next check.
    auto centre = [&] { return offscreen::Render(scene).GetPixel(kWidth / 2, kHeight / 2); };
    EXPECT_TRUE(offscreen::Near(centre(), offscreen::ToBytes(kGreen)));
    // In distance from the camera, red goes from 10 to 9.9 and so passes green at 9.95. Sorted at
    // the hinge, it counts as 12, and the 0.1 still set is far too little to bring it back in
    // front.
    red->sortNearer = 0.1f;
    EXPECT_TRUE(offscreen::Near(centre(), offscreen::ToBytes(kRed))) << "moved nearer in the order";
    red->sortAt = far;
    EXPECT_TRUE(offscreen::Near(centre(), offscreen::ToBytes(kGreen))) << "sorted at the far node";
}

// Drawing a frame of the game again, with its textures and texts made, takes nothing from the heap,
// through SDL's rasteriser or straight into the surface: the walk, the sort and the vertex arrays
// keep their memory from frame to frame.
TEST(RendererAllocations, ARedrawnGameFrameAllocatesNothing) {
    PlayedGame game({360, 640}, /*autoFinger=*/true);
    // PlayedGame has already stepped until the level is whole; these frames let the automatic
    // finger play, so the picture has more in it than a fresh level.
    game.Run(120);
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "straight into the surface" : "through SDL");
        OffscreenCanvas canvas(360, 640);
        TextRenderer text(canvas.Target(), TextRenderer::DefaultFontFile());
        Renderer renderer(canvas.Target(), &text, direct ? canvas.Surface() : nullptr);
        // The first draw is left out of the count because it may make textures and texts and grow
        // the arrays. The scene is not stepped afterwards, so the five counted draws need nothing
        // new.
        renderer.Draw(game.Scene());
        const std::size_t before = AllocationCounter::Count();
        for (int frame = 0; frame < 5; ++frame)
            renderer.Draw(game.Scene());
        EXPECT_EQ(AllocationCounter::Count() - before, 0u);
        // Guards against an empty pass: a renderer that drew nothing would also allocate nothing.
        EXPECT_GT(renderer.Stats().triangles, 100u);
    }
}
