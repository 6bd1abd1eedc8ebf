// What the interface puts over the field at a level's start, on the screen shapes players have,
// over the first levels: the dig hint's caption and its button cover no recruit waiting in its
// cave, and stay below the top bar; the hand's whole stroke, from its start to its end, keeps off the
// army's counter and the bar while the hint waits for the player's first stroke; the first cave's
// recruits show below the bar, the bar's edge cuts through no recruit, and the starting cave is
// whole above the screen's bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "OffscreenRender.h"
#include "PlayedGame.h"
#include "army/ArmyCounter.h"
#include "army/Spawner.h"
#include "content/GameData.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "flow/GameManager.h"
#include "flow/PlayerDataManager.h"
#include "level/LevelAssembler.h"
#include "level/Section.h"
#include "level/SpawnZone.h"
#include "terrain/BoxClipper.h"

using engine::PixelRect;

namespace {

const engine::ScreenSize kShapes[] = {
    {720, 1280, {}},
    {1080, 2400, {}},
    {1536, 2048, {}},
    {1280, 720, {}},
    {1080, 2400, {130, 70, 0, 0}},
    {2520, 1080, {0, 40, 110, 110}},
};
constexpr int kLevels = 6;
constexpr int kFramedLevels = 10;
constexpr float kRecruitHalf = 0.35f; // world units: a waiting recruit's body round its centre

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void StartLevel(PlayedGame& game, int level) {
    const GameContent& content = game.Content();
    if (level > 1) {
        content.playerData->GoOnFrom(level);
        content.gameManager->Play();
        game.Run(1);
    }
    while (!content.level->Complete())
        game.Run(1);
    game.Run(1);
}

// The recruits in the picture, each as the box of its body in pixels.
std::vector<PixelRect> RecruitsInView(PlayedGame& game) {
    std::vector<Spawner*> spawners;
    game.Scene().FindComponents(spawners);
    std::vector<PixelRect> boxes;
    const engine::ScreenSize screen = game.Scene().Screen();
    for (const Spawner* spawner : spawners) {
        if (!spawner->Node().ActiveInHierarchy())
            continue;
        const engine::Vec3 at = spawner->Node().Position();
        const engine::Vec2 centre = offscreen::PixelOf(game.Scene(), at);
        const float half =
            offscreen::PixelOf(game.Scene(), at + engine::Vec3{kRecruitHalf, 0, 0}).x - centre.x;
        const PixelRect box{{centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}};
        if (box.max.y > 0 && box.min.y < static_cast<float>(screen.height))
            boxes.push_back(box);
    }
    return boxes;
}

// The box the army's count is drawn in, in pixels: its digits at the label's font size, over the
// label's position.
PixelRect CounterBox(PlayedGame& game) {
    const ArmyCounter& counter = *game.Content().armyCounter;
    const engine::TextLabel& label = *counter._label.Get();
    const float em =
        engine::TextLabel::kWorldUnitsPerFontPixel * label.fontSize * label.Node().LossyScale().y;
    const engine::Vec3 at = label.Node().Position();
    const float halfWidth = 0.3f * em * static_cast<float>(label.text.size()), halfHeight = 0.6f * em;
    const engine::Vec2 low = offscreen::PixelOf(game.Scene(), at - engine::Vec3{halfWidth, halfHeight, 0});
    const engine::Vec2 high = offscreen::PixelOf(game.Scene(), at + engine::Vec3{halfWidth, halfHeight, 0});
    return {low, high};
}

// The first cave of recruits the army digs to (the lowest one with a recruit waiting), as the box
// round its highest recruit's body in pixels.
bool FirstCaveTop(PlayedGame& game, PixelRect& box) {
    std::vector<SpawnZone*> caves;
    game.Scene().FindComponents(caves);
    const SpawnZone* first = nullptr;
    std::vector<Spawner*> recruits;
    for (const SpawnZone* cave : caves) {
        recruits.clear();
        cave->Node().GetComponentsInChildren<Spawner>(recruits);
        if (cave->Node().ActiveInHierarchy() && !recruits.empty() &&
            (!first || cave->Node().Position().y < first->Node().Position().y))
            first = cave;
    }
    if (!first)
        return false;
    recruits.clear();
    first->Node().GetComponentsInChildren<Spawner>(recruits);
    engine::Vec3 at = recruits.front()->Node().Position();
    for (const Spawner* recruit : recruits)
        if (recruit->Node().Position().y > at.y)
            at = recruit->Node().Position();
    const engine::Vec2 low =
        offscreen::PixelOf(game.Scene(), at - engine::Vec3{kRecruitHalf, kRecruitHalf, 0});
    const engine::Vec2 high =
        offscreen::PixelOf(game.Scene(), at + engine::Vec3{kRecruitHalf, kRecruitHalf, 0});
    box = {low, high};
    return true;
}

std::string Describe(const engine::ScreenSize& shape, int level) {
    return std::to_string(shape.width) + " x " + std::to_string(shape.height) +
           (shape.safe.top > 0 ? " with insets" : "") + ", level " + std::to_string(level);
}

} // namespace

TEST(LevelStartLayout, TheFirstCavesRecruitsShowBelowTheBarWithTheStartingCaveInView) {
    for (const engine::ScreenSize& shape : kShapes) {
        PlayedGame game(shape);
        const GameContent& content = game.Content();
        const StartData& start = content.data->sections.start;
        for (int level = 1; level <= kFramedLevels; ++level) {
            StartLevel(game, level);
            const std::string what = Describe(shape, level);
            const float barBottom = content.camera->framing.cover->Rect().min.y;
            PixelRect recruit;
            ASSERT_TRUE(FirstCaveTop(game, recruit)) << what << ": the level has a recruit";
            EXPECT_LE(recruit.max.y, barBottom) << what << ": the first cave's top recruit is under the bar";
            for (const PixelRect& r : RecruitsInView(game))
                EXPECT_FALSE(r.min.y < barBottom && barBottom < r.max.y)
                    << what << ": the bar cuts through the recruit at (" << r.min.x << ", " << r.min.y << ")";
            const float caveFloor = offscreen::PixelOf(game.Scene(), {0, start.y - start.radius, 0}).y;
            EXPECT_GE(caveFloor, engine::ScreenAnchor::SafeArea(shape).min.y - 1.0f)
                << what << ": the starting cave's floor is below the screen";
        }
    }
}

// Points along the middle of every tunnel carved by the level's sections, a tenth of a unit apart,
// in pixels.
std::vector<engine::Vec2> TunnelLinesInView(PlayedGame& game) {
    std::vector<BoxClipper*> tunnels;
    for (const Section* section : game.Content().level->Sections())
        if (section)
            section->Node().GetComponentsInChildren(tunnels);
    std::vector<engine::Vec2> points;
    for (const BoxClipper* tunnel : tunnels) {
        const float turn = tunnel->_rotationDegrees * 3.14159265f / 180.0f;
        const bool upright = tunnel->_height >= tunnel->_width;
        const engine::Vec3 axis = upright ? engine::Vec3{-std::sin(turn), std::cos(turn), 0}
                                          : engine::Vec3{std::cos(turn), std::sin(turn), 0};
        const float half = std::max(tunnel->_width, tunnel->_height) * 0.5f;
        for (float t = -half; t <= half; t += 0.1f)
            points.push_back(offscreen::PixelOf(game.Scene(), tunnel->Node().Position() + axis * t));
    }
    return points;
}

bool CoversATunnel(const PixelRect& r, const std::vector<engine::Vec2>& tunnels) {
    for (const engine::Vec2 p : tunnels)
        if (r.min.x < p.x && p.x < r.max.x && r.min.y < p.y && p.y < r.max.y)
            return true;
    return false;
}

// The caption and its button, moved together to every height of the band they may take (shares of
// the safe area), cover a tunnel or a recruit at each: a tunnel up the column's middle, say.
bool NoHeightFreeOfTunnels(const GameContent& content, const engine::ScreenSize& shape,
                           const std::vector<PixelRect>& recruits, const std::vector<engine::Vec2>& tunnels) {
    const PixelRect safe = engine::ScreenAnchor::SafeArea(shape);
    for (float share = 0.58f; share <= 0.92f; share += 0.01f) {
        bool covers = false;
        for (const engine::ScreenAnchor* placed : {content.digCaption, content.digClose}) {
            PixelRect r = placed->GetComponent<engine::ScreenElement>()->Rect();
            const float shift = (share - placed->anchor.y) * (safe.max.y - safe.min.y);
            r.min.y += shift;
            r.max.y += shift;
            covers = covers || CoversATunnel(r, tunnels) ||
                     std::any_of(recruits.begin(), recruits.end(),
                                 [&](const PixelRect& recruit) { return Overlap(r, recruit); });
        }
        if (!covers)
            return false;
    }
    return true;
}

TEST(LevelStartLayout, TheDigHintCoversNoRecruitNorTheArmysCounter) {
    for (const engine::ScreenSize& shape : kShapes) {
        PlayedGame game(shape);
        const GameContent& content = game.Content();
        for (int level = 1; level <= kFramedLevels; ++level) {
            StartLevel(game, level);
            const std::string what = Describe(shape, level);
            ASSERT_TRUE(content.tutorialHand->ActiveInHierarchy()) << what << ": nobody has carved yet";
            const float barBottom = content.camera->framing.cover->Rect().min.y;
            const std::vector<PixelRect> recruits = RecruitsInView(game);
            ASSERT_FALSE(content.armyCounter->_label->text.empty()) << what;
            // The hand as it stands at its stroke's start (it has moved on since).
            PixelRect hand = content.digHand->GetComponent<engine::ScreenElement>()->Rect();
            const engine::Vec2 back = (content.digHandStart->Position() - content.digHand->Position()).XY();
            hand = {hand.min + back, hand.max + back};
            EXPECT_FALSE(Overlap(hand, CounterBox(game)))
                << what << ": the hand starts on the army's counter";
            for (const engine::ScreenAnchor* placed : {content.digCaption, content.digClose}) {
                const PixelRect r = placed->GetComponent<engine::ScreenElement>()->Rect();
                EXPECT_LE(r.max.y, barBottom) << what << ": " << placed->Node().Name() << " under the bar";
                for (const PixelRect& recruit : recruits)
                    EXPECT_FALSE(Overlap(r, recruit))
                        << what << ": " << placed->Node().Name() << " covers the recruit at ("
                        << recruit.min.x << ", " << recruit.min.y << ")";
            }
            // Off the tunnels too, wherever some height of its band is.
            const std::vector<engine::Vec2> tunnels = TunnelLinesInView(game);
            for (const engine::ScreenAnchor* placed : {content.digCaption, content.digClose})
                EXPECT_FALSE(CoversATunnel(placed->GetComponent<engine::ScreenElement>()->Rect(), tunnels) &&
                             !NoHeightFreeOfTunnels(content, shape, recruits, tunnels))
                    << what << ": " << placed->Node().Name() << " covers a tunnel with a free height left";
        }
    }
}

// Seconds of a level's start with nobody touching, the counter settling over the army as it lands:
// at every sampled frame the box the hand sweeps from the stroke's start to its end (where it
// stands at either, and everything between) is clear of the army's count and below the bar.
TEST(LevelStartLayout, TheHandsWholeStrokeKeepsOffTheArmysCounterAndTheBar) {
    std::vector<engine::ScreenSize> shapes(std::begin(kShapes), std::end(kShapes));
    shapes.push_back({1170, 2532, {}}); // a tall phone at three pixels a point
    constexpr int kFrames = 360, kEvery = 4;
    for (const engine::ScreenSize& shape : shapes) {
        PlayedGame game(shape);
        const GameContent& content = game.Content();
        const std::string what = std::to_string(shape.width) + " x " + std::to_string(shape.height) +
                                 (shape.safe.top > 0 ? " with insets" : "");
        const auto* hand = content.digHand->GetComponent<engine::ScreenElement>();
        const engine::SceneNode* end = content.digHandEnd;
        for (int frame = 0; frame < kFrames; frame += kEvery) {
            game.Run(kEvery);
            ASSERT_TRUE(content.tutorialHand->ActiveInHierarchy()) << what;
            const PixelRect now = hand->Rect();
            const engine::Vec2 toStart =
                (content.digHandStart->Position() - content.digHand->Position()).XY();
            const engine::Vec2 toEnd = (end->Position() - content.digHand->Position()).XY();
            const PixelRect swept{
                {std::min(toStart.x, toEnd.x) + now.min.x, std::min(toStart.y, toEnd.y) + now.min.y},
                {std::max(toStart.x, toEnd.x) + now.max.x, std::max(toStart.y, toEnd.y) + now.max.y}};
            const std::string when = what + ", frame " + std::to_string(frame + kEvery);
            if (!content.armyCounter->_label->text.empty()) {
                EXPECT_FALSE(Overlap(swept, CounterBox(game)))
                    << when << ": the stroke crosses the army's counter";
            }
            EXPECT_LE(swept.max.y, content.camera->framing.cover->Rect().min.y)
                << when << ": the stroke reaches the bar";
        }
    }
}
