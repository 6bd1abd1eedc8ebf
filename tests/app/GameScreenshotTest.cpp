// The real game drawn off-screen after a scripted carve: the picture has the asked size, the soil
// fills what was left alone, the tunnel under the stroke is open (no soil front face in it), and
// the soldiers show their faction's colour where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <clipper.hpp>

#include "OffscreenRender.h"
#include "PlayedGame.h"
#include "app/desktop/Screenshot.h"
#include "army/ArmyCounter.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "commons/utilities/SerializationUtility.h"
#include "content/SectionContent.h"
#include "content/TerrainContent.h"
#include "engine/platform/PersistentData.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "feedback/ArmyFollow.h"
#include "flow/PlayerData.h"
#include "support/TemporaryDataFolder.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"

using engine::Rgba32;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kWidth = 360, kHeight = 640;
constexpr float kStrokeStep = 0.1f;  // world units the finger moves per frame
constexpr float kToolPlaneZ = -0.5f; // where a touch's ray meets the carving tool
constexpr float kToolRadius = 0.6f;  // half the carving tool's diameter
constexpr int kFramesAfterStroke = 90;
constexpr int kColourTolerance = 6; // per channel, out of 255

// The stroke: up and a little to the right from inside the starting cave, ending well below the
// first recruits' cave, so the soil around it stays whole.
const Vec2 kStrokeFrom{0.4f, ShippedContent::Data().sections.start.y +
                                 ShippedContent::Data().sections.start.radius - 0.6f};
const Vec2 kStrokeTo{1.4f, -1.0f};

// Soil that neither the stroke nor any cave of the first level touches, away from the column's
// grassy sides: left of the stroke, between the starting cave and the first section's cave.
const Vec2 kUncarvedMin{-3.5f, -3.5f};
const Vec2 kUncarvedMax{-1.2f, 1.5f};

// A touch of finger 0 at the pixel where the camera shows `world` on the tool's plane.
engine::Touch TouchAt(const engine::Scene& scene, Vec2 world, engine::TouchPhase phase) {
    const Vec2 pixel = offscreen::PixelOf(scene, {world.x, world.y, kToolPlaneZ});
    return {0, phase, {std::round(pixel.x), std::round(pixel.y)}};
}

// Whole-pixel box of the picture covering the world rectangle [min, max] on the soil's face.
struct PixelBox {
    int x0, y0, x1, y1;
};

PixelBox BoxOf(const engine::Scene& scene, Vec2 min, Vec2 max) {
    const Vec2 a = offscreen::PixelOf(scene, {min.x, min.y, 0});
    const Vec2 b = offscreen::PixelOf(scene, {max.x, max.y, 0});
    auto lower = [](float v) { return static_cast<int>(std::floor(v)); };
    auto upper = [](float v) { return static_cast<int>(std::ceil(v)); };
    return {lower(std::min(a.x, b.x)), lower(std::min(a.y, b.y)), upper(std::max(a.x, b.x)),
            upper(std::max(a.y, b.y))};
}

class GameScreenshot : public ::testing::Test {
protected:
    // Drags finger 0 from `from` to `to`, one step a frame, each touch through the camera of
    // its own frame (the camera follows the army), then lifts it.
    void Stroke(Vec2 from, Vec2 to) {
        const int steps = static_cast<int>(std::ceil(Vec2::Distance(from, to) / kStrokeStep));
        for (int i = 0; i <= steps; ++i) {
            const Vec2 at = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
            const engine::Touch touch =
                TouchAt(Scene(), at, i == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved);
            game.stepper->Step(&touch);
        }
        const engine::Touch up = TouchAt(Scene(), to, engine::TouchPhase::Ended);
        game.stepper->Step(&up);
    }

    void Run(int frames) { game.Run(frames); }
    engine::Scene& Scene() { return game.Scene(); }

    PlayedGame game{{kWidth, kHeight}};
};

} // namespace

TEST_F(GameScreenshot, AfterAScriptedCarveShowsSoilTunnelAndArmyWhereTheyAre) {
    Stroke(kStrokeFrom, kStrokeTo);
    Run(kFramesAfterStroke); // the army starts up the new tunnel
    const std::filesystem::path file = game.folder.File("screenshot.png");
    ASSERT_TRUE(Screenshot::Save(Scene(), file));
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::shared_ptr<engine::Texture> picture = engine::Texture::LoadPng(file);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, kWidth);
    EXPECT_EQ(picture->height, kHeight);

    const Rgba32 soil = offscreen::ToBytes(ShippedContent::Data().colours.soil);
    auto isSoil = [soil](Rgba32 c) { return offscreen::Near(c, soil, kColourTolerance); };

    const PixelBox uncarved = BoxOf(Scene(), kUncarvedMin, kUncarvedMax);
    ASSERT_GT(uncarved.x1 - uncarved.x0, 20);
    ASSERT_GT(uncarved.y1 - uncarved.y0, 20);
    EXPECT_GT(offscreen::Share(*picture, uncarved.x0, uncarved.y0, uncarved.x1, uncarved.y1, isSoil), 0.95)
        << "the soil's front face fills the soil nobody dug";

    // Along the stroke, from where it leaves the cave to a tool's radius short of its end, and
    // across half the tool's width, there must be no soil face: only the tunnel's depth, the
    // background behind it and whoever walks in it.
    const float caveTop =
        ShippedContent::Data().sections.start.y + ShippedContent::Data().sections.start.radius;
    const float from = (caveTop - kStrokeFrom.y) / (kStrokeTo.y - kStrokeFrom.y);
    const float to = 1.0f - kToolRadius / Vec2::Distance(kStrokeFrom, kStrokeTo);
    const Vec2 along = (kStrokeTo - kStrokeFrom).Normalized();
    const Vec2 across{-along.y, along.x};
    int samples = 0, soilSamples = 0;
    for (float t = from; t <= to; t += 0.02f) {
        for (float side = -0.5f; side <= 0.5f; side += 0.1f) {
            const Vec2 world = Vec2::Lerp(kStrokeFrom, kStrokeTo, t) + across * (side * kToolRadius);
            ++samples;
            if (isSoil(offscreen::ColourAtWorld(*picture, Scene(), {world.x, world.y, 0})))
                ++soilSamples;
        }
    }
    ASSERT_GT(samples, 100);
    EXPECT_EQ(soilSamples, 0) << "of " << samples << " points in the carved tunnel";

    // The soldiers in the picture show their own colour (the one their figure is tinted with) in
    // the sprite-sized square about where they stand; a few may hide under the tutorial's hand or
    // behind the lip of a cave, and those under the army's count are not looked for. The colour is
    // nowhere in the soil.
    const engine::TextLabel& count = *game.Content().armyCounter->_label.Get();
    const float em = engine::TextLabel::kWorldUnitsPerFontPixel * count.fontSize;
    const Vec2 countAt = count.Node().Position().XY();
    const Vec2 countHalf{0.3f * em * static_cast<float>(count.text.size()), 0.6f * em};
    auto underCount = [&](Vec2 at) {
        return std::fabs(at.x - countAt.x) < countHalf.x && std::fabs(at.y - countAt.y) < countHalf.y;
    };
    int inPicture = 0, seen = 0;
    Rgba32 armyColour;
    auto isArmy = [&armyColour](Rgba32 c) { return offscreen::Near(c, armyColour, kColourTolerance); };
    for (const GuyController* guy : game.Content().army.goodGuys->Pooled()) {
        const auto* figure = guy->Node().FindChild("Figure")->GetComponent<engine::SpriteDisplay>();
        armyColour = offscreen::ToBytes(figure->color);
        const Vec2 at = guy->Node().Position().XY();
        const PixelBox box = BoxOf(Scene(), at - figure->size * 0.5f, at + figure->size * 0.5f);
        if (box.x0 < 0 || box.y0 < 0 || box.x1 > kWidth || box.y1 > kHeight || underCount(at))
            continue;
        ++inPicture;
        if (offscreen::Share(*picture, box.x0, box.y0, box.x1, box.y1, isArmy) > 0.05)
            ++seen;
    }
    ASSERT_GE(inPicture, 20) << "most of the army stands in view";
    EXPECT_GE(seen * 10, inPicture * 9)
        << seen << " of " << inPicture << " soldiers in view show their colour";
    EXPECT_EQ(offscreen::Share(*picture, uncarved.x0, uncarved.y0, uncarved.x1, uncarved.y1, isArmy), 0.0);
}

namespace {

// True when the point of the soil's face lies in the soil of its block (on an outline counts as
// out).
bool InSoil(const ClippableTerrain& terrain, Vec2 world) {
    const Vec2 local = world - terrain.GetPosition();
    const int bx = static_cast<int>(std::floor(local.x / terrain._blockSize));
    const int by = static_cast<int>(std::floor(local.y / terrain._blockSize));
    const DestructibleBlock* block = terrain.BlockAt(bx, by);
    if (!block)
        return false;
    const double scale = static_cast<double>(terrain.BlockSizeScaled()) / terrain._blockSize;
    const ClipperLib::IntPoint p{static_cast<ClipperLib::cInt>(std::llround(local.x * scale)),
                                 static_cast<ClipperLib::cInt>(std::llround(local.y * scale))};
    bool inside = false;
    for (const ClipperLib::Path& path : block->Polygons()) {
        const int where = ClipperLib::PointInPolygon(p, path);
        if (where < 0)
            return false;
        if (where > 0)
            inside = !inside; // holes are outlines too: odd means soil
    }
    return inside;
}

// Pixels of the picture that show the background although the soil's face is there: the point
// the pixel sees on the face, and the points `margin` around it, all lie in soil (so the face
// alone covers that pixel, with no wall or edge beside it).
std::vector<Vec2> BackgroundInSoil(const engine::Texture& picture, const engine::Scene& scene,
                                   const ClippableTerrain& terrain, float margin) {
    const engine::Camera& camera = *scene.MainCamera();
    const Rgba32 background = offscreen::ToBytes(camera.background);
    std::vector<Vec2> found;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!offscreen::Near(picture.GetPixel(x, y), background, 3))
                continue;
            const engine::Ray ray =
                camera.ScreenPointToRay({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0});
            const float along = -ray.origin.z / ray.direction.z;
            const Vec2 at{ray.origin.x + ray.direction.x * along, ray.origin.y + ray.direction.y * along};
            const bool covered = InSoil(terrain, at) && InSoil(terrain, at + Vec2{margin, 0}) &&
                                 InSoil(terrain, at - Vec2{margin, 0}) &&
                                 InSoil(terrain, at + Vec2{0, margin}) &&
                                 InSoil(terrain, at - Vec2{0, margin});
            if (covered)
                found.push_back(at);
        }
    }
    return found;
}

} // namespace

// The picture of the README, level 2 in play with its zone, and then views of the whole soil
// column from bottom to top: wherever the soil's face is, the background must not show through
// it (SDL's software rasteriser used to leave one-pixel rows and columns open at the seams of
// blocks cut by a zone's box).
TEST(GameScreenshotWholeField, NoBackgroundShowsThroughTheSoilAnywhere) {
    TemporaryDataFolder folder;
    engine::Analytics::Set(nullptr);
    engine::PersistentData::SetPath(folder.Path());
    Thornvale::Commons::Utilities::SerializationUtility::SaveToPersistentDataPath("player.data",
                                                                                  PlayerData{2});
    engine::Random::Seed(1);
    SessionOptions options;
    options.headless = true;
    options.autoFinger = true;
    options.dataFolder = folder.Path();
    GameSceneSession session(options);
    session.Scene().SetScreen({480, 854});
    FrameStepper stepper(session, options.frameTime);
    for (int i = 0; i < 700; ++i)
        stepper.Step(nullptr);
    const ClippableTerrain& terrain = *session.Content().terrain;
    constexpr float kMargin = 0.05f; // two pixels at this size

    auto check = [&](const std::string& view) {
        const engine::Texture picture = offscreen::Render(session.Scene());
        ASSERT_EQ(picture.width, 480);
        const std::vector<Vec2> open = BackgroundInSoil(picture, session.Scene(), terrain, kMargin);
        EXPECT_TRUE(open.empty()) << view << ": " << open.size()
                                  << " pixels of background inside the soil, the first at (" << open.front().x
                                  << ", " << open.front().y << ")";
    };
    check("the game at frame 700");
    engine::SceneNode& rig = session.Content().armyFollow->Node();
    const float bottom = terrain.GetPosition().y;
    const float top = bottom + static_cast<float>(terrain.ResolutionY()) * terrain._blockSize;
    for (float y = bottom + 8.0f; y < top; y += 12.0f) {
        rig.SetPosition({rig.Position().x, y, rig.Position().z});
        check("the camera at y " + std::to_string(y));
    }
}
