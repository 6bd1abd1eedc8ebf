// Where the army's count stands through whole plays: levels 1 to 6 played by the automatic finger
// on a few screen shapes, looked at every few frames. The count's box, as the renderer places it,
// never lies over the way just ahead of the army's front (the soil the finger digs next) nor over
// a cave whose recruits still wait. Only where texts go is measured, nothing is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OffscreenRender.h"
#include "PlayedGame.h"
#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/TextRenderer.h"
#include "army/ArmyCounter.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "army/Spawner.h"
#include "engine/render/TextLabel.h"
#include "level/SpawnZone.h"

using engine::PixelRect;
using engine::Vec3;

namespace {

const engine::ScreenSize kShapes[] = {
    {540, 960, {}},
    {1280, 720, {}},
    {1080, 2400, {130, 70, 0, 0}},
};
constexpr int kLevels = 6;
constexpr int kEveryFrames = 10;
constexpr int kMostFrames = 20000; // far more than six levels take; a play that hangs still ends
// World units. The front soldier's own body reaches this far ahead of its centre; beyond it, up
// to the reach, lies what the army needs dug next.
constexpr float kBodyAhead = 0.35f, kAheadReach = 2.5f;
constexpr float kRecruitHalf = 0.35f; // a waiting recruit's body round its centre

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

PixelRect PixelsOf(const engine::Scene& scene, Vec3 low, Vec3 high) {
    const engine::Vec2 a = offscreen::PixelOf(scene, low), b = offscreen::PixelOf(scene, high);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The way ahead of the army: above its foremost soldier, as wide as the soldiers near the front.
PixelRect AheadOfFront(const PlayedGame& game) {
    const GuyPool& army = *game.Content().army.goodGuys;
    float front = -1e30f;
    for (const GuyController* guy : army.Pooled())
        front = std::max(front, guy->Node().Position().y);
    float left = 1e30f, right = -1e30f;
    for (const GuyController* guy : army.Pooled()) {
        const Vec3 p = guy->Node().Position();
        if (p.y >= front - 1.0f) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
    }
    return PixelsOf(game.session->Scene(), {left - kRecruitHalf, front + kBodyAhead, 0},
                    {right + kRecruitHalf, front + kAheadReach, 0});
}

bool Reached(const GuyPool& army, Vec3 low, Vec3 high) {
    // A soldier's body touching a recruit's: the recruit joins at once.
    const float reach = 2.0f * kRecruitHalf;
    for (const GuyController* guy : army.Pooled()) {
        const Vec3 p = guy->Node().Position();
        if (p.x > low.x - reach && p.x < high.x + reach && p.y > low.y - reach && p.y < high.y + reach)
            return true;
    }
    return false;
}

// Each cave with recruits still waiting for the army, as the box round their bodies. Once the
// army reaches a cave its recruits are joining, and the count may stand among them.
std::vector<PixelRect> WaitingCaves(PlayedGame& game) {
    std::vector<SpawnZone*> zones;
    game.Scene().FindComponents(zones);
    std::vector<PixelRect> caves;
    for (const SpawnZone* zone : zones) {
        if (!zone->Node().ActiveInHierarchy())
            continue;
        Vec3 low{1e30f, 1e30f, 0}, high{-1e30f, -1e30f, 0};
        bool waiting = false;
        for (const auto& child : zone->Node().Children()) {
            if (!child->ActiveInHierarchy() || !child->GetComponent<Spawner>())
                continue;
            const Vec3 p = child->Position();
            low = {std::min(low.x, p.x - kRecruitHalf), std::min(low.y, p.y - kRecruitHalf), 0};
            high = {std::max(high.x, p.x + kRecruitHalf), std::max(high.y, p.y + kRecruitHalf), 0};
            waiting = true;
        }
        if (waiting && !Reached(*game.Content().army.goodGuys, low, high))
            caves.push_back(PixelsOf(game.Scene(), low, high));
    }
    return caves;
}

std::string Where(const char* what, int level, int frameOfLevel) {
    return std::string(what) + " at level " + std::to_string(level) + ", frame " +
           std::to_string(frameOfLevel) + " of it";
}

} // namespace

TEST(ArmyCountPlace, TheCountNeverCoversTheWayAheadNorAWaitingCaveThroughLevelsOneToSix) {
    for (const engine::ScreenSize& shape : kShapes) {
        const std::string name = std::to_string(shape.width) + " x " + std::to_string(shape.height) +
                                 (shape.safe.top > 0 ? " with insets" : "");
        PlayedGame game(shape, true, 1);
        OffscreenCanvas canvas(shape.width, shape.height);
        ASSERT_TRUE(canvas.Valid());
        TextRenderer text(canvas.Target(), TextRenderer::DefaultFontFile());
        Renderer renderer(canvas.Target(), &text, canvas.Surface());
        renderer.PlaceTextsInView(true);
        const engine::TextLabel* count = game.Content().armyCounter->_label.Get();
        std::vector<std::string> faults;
        int frames = 0, looked = 0, levelBegan = 0;
        std::size_t ended = 0;
        while (game.session->Reports().size() < kLevels && frames < kMostFrames) {
            game.Run(kEveryFrames);
            frames += kEveryFrames;
            if (game.session->Reports().size() != ended) {
                ended = game.session->Reports().size();
                levelBegan = frames;
            }
            renderer.Prepare(game.Scene());
            const auto placed = std::find_if(renderer.PlacedTexts().begin(), renderer.PlacedTexts().end(),
                                             [&](const PlacedText& t) { return t.label == count; });
            if (placed == renderer.PlacedTexts().end())
                continue;
            ++looked;
            const int level = static_cast<int>(game.session->Reports().size()) + 1;
            if (Overlap(placed->box, AheadOfFront(game)))
                faults.push_back(Where("over the way ahead", level, frames - levelBegan));
            for (const PixelRect& cave : WaitingCaves(game))
                if (Overlap(placed->box, cave))
                    faults.push_back(Where("over a waiting cave", level, frames - levelBegan));
        }
        EXPECT_EQ(game.session->Reports().size(), static_cast<std::size_t>(kLevels)) << name;
        EXPECT_GT(looked, 200) << name << ": the count was seen";
        for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 8); ++i)
            ADD_FAILURE() << name << ": the count " << faults[i];
        EXPECT_TRUE(faults.empty()) << name << ": " << faults.size() << " frames in all";
    }
}
