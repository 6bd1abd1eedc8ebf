// The real game drawn at the screen shapes players have (portrait 16:9, 20:9 and 4:3, landscape,
// and phones whose notch and home bar take a safe-area inset), checked from the pixels: every
// control and caption is drawn whole inside the safe area, apart from the others, its text inside
// it; a window over the game leaves the top bar clear; the top bar spans the screen; the zone
// counter stays clear of the bar and reads against what is behind it; and the lost window shows
// when the army is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "OffscreenRender.h"
#include "PlayedGame.h"
#include "army/BattleZone.h"
#include "army/BattleZoneUI.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "content/InterfaceContent.h"
#include "engine/render/Button.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "feedback/ArmyFollow.h"
#include "flow/GameManager.h"
#include "flow/LooseState.h"
#include "flow/PlayerDataManager.h"
#include "flow/ProgressManager.h"
#include "level/LevelAssembler.h"

using engine::PixelRect;
using engine::Rgba32;
using engine::ScreenElement;
using engine::Texture;
using engine::Vec2;

namespace {

struct Shape {
    const char* name;
    engine::ScreenSize screen;
};

const Shape kShapes[] = {
    {"720 x 1280", {720, 1280, {}}},
    {"1080 x 2400 (20:9)", {1080, 2400, {}}},
    {"1536 x 2048 (4:3)", {1536, 2048, {}}},
    {"1280 x 720", {1280, 720, {}}},
    {"1080 x 2400, notch and home bar", {1080, 2400, {130, 70, 0, 0}}},
    {"2520 x 1080 (21:9 landscape), notch at the side", {2520, 1080, {0, 40, 110, 110}}},
};

constexpr int kFramesToTheZone = 400; // the army nears the first zone: its counter meets the bar

// WCAG's relative luminance and contrast ratio.
double Luminance(Rgba32 c) {
    auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Within(const PixelRect& r, const PixelRect& area) {
    return r.min.x >= area.min.x - 0.5f && r.min.y >= area.min.y - 0.5f && r.max.x <= area.max.x + 0.5f &&
           r.max.y <= area.max.y + 0.5f;
}

// Share of the pixels on a ring two pixels inside the element's edges that show its face: its
// colour times its picture there (rounded corners, where the picture is clear, are left out).
// Pixels the element would have beyond the picture count as missing, so a control cut off at the
// screen's edge fails, and so does one that something else covers.
double RingShare(const Texture& picture, const ScreenElement& element, int tolerance) {
    const PixelRect r = element.Rect();
    const Rgba32 tint = offscreen::ToBytes(element.color);
    const engine::Texture* face = element.image.get();
    const int inset = 2;
    const int x0 = static_cast<int>(std::ceil(r.min.x)) + inset,
              x1 = static_cast<int>(std::floor(r.max.x)) - inset - 1;
    const int y0 = static_cast<int>(std::ceil(r.min.y)) + inset,
              y1 = static_cast<int>(std::floor(r.max.y)) - inset - 1;
    long hits = 0, all = 0;
    auto sample = [&](int x, int y) {
        Rgba32 expected = tint;
        if (face) {
            const float u = (static_cast<float>(x) + 0.5f - r.min.x) / (r.max.x - r.min.x);
            const float v = (static_cast<float>(y) + 0.5f - r.min.y) / (r.max.y - r.min.y);
            const Rgba32 texel = face->GetPixel(static_cast<int>(u * static_cast<float>(face->width)),
                                                static_cast<int>(v * static_cast<float>(face->height)));
            if (texel.a < 250)
                return;
            auto times = [](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>((a * b + 127) / 255);
            };
            expected = {times(tint.r, texel.r), times(tint.g, texel.g), times(tint.b, texel.b), 255};
        }
        ++all;
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
            return;
        if (offscreen::Near(picture.GetPixel(x, y), expected, tolerance))
            ++hits;
    };
    for (int x = x0; x <= x1; ++x) {
        sample(x, y0);
        sample(x, y1);
    }
    for (int y = y0; y <= y1; ++y) {
        sample(x0, y);
        sample(x1, y);
    }
    // A picture clear nearly all along the ring (a star's tips) has no border to judge by.
    return all >= 12 ? static_cast<double>(hits) / static_cast<double>(all) : 1.0;
}

// The box of the pixels near `colour` inside `area` (clipped to the picture); empty when none.
struct InkBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    long count = 0;
    bool Empty() const { return count == 0; }
};
InkBox FindInk(const Texture& picture, const PixelRect& area, Rgba32 colour, int tolerance) {
    InkBox box;
    const int x0 = std::max(0, static_cast<int>(area.min.x)),
              x1 = std::min(picture.width, static_cast<int>(area.max.x));
    const int y0 = std::max(0, static_cast<int>(area.min.y)),
              y1 = std::min(picture.height, static_cast<int>(area.max.y));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!offscreen::Near(picture.GetPixel(x, y), colour, tolerance))
                continue;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y),
                   box.count + 1};
        }
    }
    return box;
}

// What the interface shows now: every visible element but the moving hand and the top bar; while
// a modal window is open, only what it holds, but for the dimmed backdrop behind it.
struct Shown {
    std::vector<const ScreenElement*> controls;
    const ScreenElement* bar = nullptr;
    const ScreenElement* hand = nullptr; // moves over the field, so only kept apart from the rest
    bool modal = false;                  // the bar shows dimmed behind a modal window
};
Shown Collect(engine::Scene& scene) {
    std::vector<ScreenElement*> all;
    scene.FindComponents(all);
    Shown shown;
    const engine::SceneNode* modal = scene.Modal();
    shown.modal = modal != nullptr;
    for (const ScreenElement* e : all) {
        if (!e->IsActiveAndEnabled() || e->color.a <= 0.0f)
            continue;
        if (e->topBar)
            shown.bar = e;
        else if (modal && (!e->Node().IsDescendantOf(modal) || e->Node().Name() == "Dim"))
            continue;
        else if (e->Node().Name() == "Hand")
            shown.hand = e;
        else
            shown.controls.push_back(e);
    }
    return shown;
}

void SaveWhenAsked(const Texture& picture, const std::string& name) {
    if (const char* keep = std::getenv("CARVE_KEEP_PICTURES")) {
        std::string file = std::string(keep) + "/" + name + ".png";
        for (char& c : file)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '.' && c != '-')
                c = '_';
        picture.SavePng(file);
    }
}

// Every control lies whole in the safe area, shows its face colour round its border (nothing
// covers it, nothing cuts it off), overlaps no control that is not its own parent or child, and
// keeps its text inside; the level label in the bar stays clear of the bar's buttons.
void ExpectTidyInterface(const Texture& picture, engine::Scene& scene, const std::string& what) {
    const engine::ScreenSize screen = scene.Screen();
    const Shown shown = Collect(scene);
    ASSERT_FALSE(shown.controls.empty()) << what;
    std::vector<PixelRect> buttons;
    for (const ScreenElement* e : shown.controls) {
        const PixelRect r = e->Rect();
        const std::string name = what + ": " + e->Node().Name() + " of " + e->Node().Parent()->Name();
        EXPECT_TRUE(Within(r, engine::ScreenAnchor::SafeArea(screen)))
            << name << " lies outside the safe area";
        if (e->color.a >= 0.9f) {
            EXPECT_GT(RingShare(picture, *e, 18), 0.9) << name << " is not drawn whole";
        }
        if (e->GetComponent<engine::Button>())
            buttons.push_back(r);
        for (const ScreenElement* other : shown.controls) {
            if (other == e || e->Node().IsDescendantOf(&other->Node()) ||
                other->Node().IsDescendantOf(&e->Node()))
                continue;
            EXPECT_FALSE(Overlap(r, other->Rect())) << name << " overlaps " << other->Node().Name();
        }
        for (const auto& child : e->Node().Children()) {
            const auto* label = child->GetComponent<engine::TextLabel>();
            if (!label || !child->ActiveInHierarchy() || child->GetComponent<ScreenElement>())
                continue;
            const float margin = 40.0f * child->LossyScale().y;
            const PixelRect around{r.min - Vec2{margin, margin}, r.max + Vec2{margin, margin}};
            const InkBox ink = FindInk(picture, around, offscreen::ToBytes(label->color), 40);
            ASSERT_FALSE(ink.Empty()) << name << ": its text \"" << label->text << "\" is not drawn";
            EXPECT_TRUE(Within({{static_cast<float>(ink.x0), static_cast<float>(ink.y0)},
                                {static_cast<float>(ink.x1 + 1), static_cast<float>(ink.y1 + 1)}},
                               r))
                << name << ": \"" << label->text << "\" runs out of it";
        }
    }
    if (shown.hand) {
        for (const ScreenElement* e : shown.controls)
            EXPECT_FALSE(Overlap(shown.hand->Rect(), e->Rect()))
                << what << ": the hand covers " << e->Node().Name();
        if (shown.bar) {
            EXPECT_FALSE(Overlap(shown.hand->Rect(), shown.bar->Rect()))
                << what << ": the hand is in the bar";
        }
    }
    if (!shown.bar)
        return;
    const PixelRect bar = shown.bar->Rect();
    if (shown.modal) {
        // A window over the game leaves the bar's title and buttons in sight.
        for (const ScreenElement* e : shown.controls)
            EXPECT_FALSE(Overlap(e->Rect(), bar))
                << what << ": " << e->Node().Name() << " reaches into the top bar";
        return;
    }
    EXPECT_NEAR(bar.min.x, 0, 0.5f) << what << ": the top bar spans the width";
    EXPECT_NEAR(bar.max.x, static_cast<float>(screen.width), 0.5f) << what;
    EXPECT_NEAR(bar.max.y, static_cast<float>(screen.height), 0.5f) << what << ": and reaches the top edge";
    const Rgba32 barColour = offscreen::ToBytes(shown.bar->color);
    EXPECT_GT(offscreen::Share(picture, 0, static_cast<int>(bar.min.y) + 1, screen.width,
                               static_cast<int>(bar.min.y) + 4,
                               [barColour](Rgba32 c) { return offscreen::Near(c, barColour, 24); }),
              0.5)
        << what << ": the bar's lower edge is drawn across";
    const InkBox title = FindInk(picture, bar, {255, 255, 255, 255}, 30);
    ASSERT_FALSE(title.Empty()) << what << ": the level label";
    const PixelRect titleBox{{static_cast<float>(title.x0), static_cast<float>(title.y0)},
                             {static_cast<float>(title.x1 + 1), static_cast<float>(title.y1 + 1)}};
    EXPECT_TRUE(Within(titleBox, engine::ScreenAnchor::SafeArea(screen)))
        << what << ": the level label sits in the safe area";
}

} // namespace

TEST(InterfaceScreenshot, AtLevelStartEveryControlAndTheHintAreWholeApartAndInTheSafeArea) {
    for (const Shape& shape : kShapes) {
        PlayedGame game(shape.screen);
        const Texture picture = offscreen::Render(game.Scene());
        SaveWhenAsked(picture, std::string("start ") + shape.name);
        ASSERT_EQ(picture.width, shape.screen.width);
        ASSERT_TRUE(game.Content().tutorialHand->ActiveInHierarchy()) << shape.name;
        ExpectTidyInterface(picture, game.Scene(), shape.name);
    }
}

TEST(InterfaceScreenshot, TheZoneCounterStaysClearOfTheBarAndReadable) {
    for (const Shape& shape : kShapes) {
        PlayedGame game(shape.screen, true, 3);
        game.Run(kFramesToTheZone);
        const BattleZone* zone = game.Content().BattleZones().front();
        // The camera holds still while the finger carves and catches up between strokes: play on
        // until it shows the zone's middle.
        for (int i = 0; i < kFramesToTheZone && offscreen::PixelOf(game.Scene(), zone->Node().Position()).y >
                                                    shape.screen.height * 0.75f;
             ++i)
            game.Run(1);
        ASSERT_FALSE(zone->Conquered()) << shape.name;
        const Texture picture = offscreen::Render(game.Scene());
        SaveWhenAsked(picture, std::string("counter ") + shape.name);
        const PixelRect bar = Collect(game.Scene()).bar->Rect();

        // The counter is the white text straight above the zone's centre, anywhere from the screen's
        // top down to the zone's middle.
        const Vec2 centre = offscreen::PixelOf(game.Scene(), zone->Node().Position());
        const float halfWidth = static_cast<float>(shape.screen.height) * 0.08f;
        const PixelRect column{{centre.x - halfWidth, centre.y},
                               {centre.x + halfWidth, static_cast<float>(shape.screen.height)}};
        const InkBox below =
            FindInk(picture, {column.min, {column.max.x, bar.min.y}}, {255, 255, 255, 255}, 12);
        ASSERT_FALSE(below.Empty()) << shape.name << ": the counter shows below the bar";
        EXPECT_LT(static_cast<float>(below.y1 + 1), bar.min.y - 2) << shape.name << ": clear of the bar";

        // Readable: its white letters against the darkest third of what surrounds them in their box
        // (the letters' rim) reach 4.5:1, the contrast asked of body text.
        std::vector<double> around;
        double letters = 0;
        long letterCount = 0;
        for (int y = below.y0; y <= below.y1; ++y) {
            for (int x = below.x0; x <= below.x1; ++x) {
                const Rgba32 c = picture.GetPixel(x, y);
                if (offscreen::Near(c, {255, 255, 255, 255}, 12)) {
                    letters += Luminance(c);
                    ++letterCount;
                } else {
                    around.push_back(Luminance(c));
                }
            }
        }
        ASSERT_GT(letterCount, 20) << shape.name;
        ASSERT_GT(around.size(), 20u) << shape.name;
        std::sort(around.begin(), around.end());
        double dark = 0;
        const std::size_t third = around.size() / 3;
        for (std::size_t i = 0; i < third; ++i)
            dark += around[i];
        EXPECT_GE(Contrast(letters / static_cast<double>(letterCount), dark / static_cast<double>(third)),
                  4.5)
            << shape.name;
    }
}

// Both ends of a level, as the game flow sees them: the army gone (lost), or no enemy left (won,
// its window after the won delay).
TEST(InterfaceScreenshot, TheLostAndWonWindowsShowWholeWhenTheLevelEnds) {
    for (const Shape& shape : kShapes) {
        for (const bool win : {false, true}) {
            PlayedGame game(shape.screen);
            const GameContent& content = game.Content();
            if (win) {
                content.army.badGuys->ReturnAllPooled();
                game.Run(150);
            } else {
                content.army.goodGuys->ReturnAllPooled();
                game.Run(2);
            }
            const engine::SceneNode* window = win ? content.wonWindow : content.lostWindow;
            const std::string what = std::string(win ? "won" : "lost") + " window at " + shape.name;
            ASSERT_TRUE(window->ActiveInHierarchy()) << what;
            if (!win) {
                EXPECT_NE(dynamic_cast<const LooseState*>(content.gameManager->CurrentState()), nullptr)
                    << what;
            }
            EXPECT_FALSE(content.tutorialHand->ActiveInHierarchy()) << what << ": no hint over the window";
            EXPECT_FALSE(content.gameWindow->ActiveInHierarchy()) << what;
            const Texture picture = offscreen::Render(game.Scene());
            SaveWhenAsked(picture, what);
            ExpectTidyInterface(picture, game.Scene(), what);
        }
    }
}

TEST(InterfaceScreenshot, ThePauseWindowShowsWholeOverTheDimmedGame) {
    for (const Shape& shape : kShapes) {
        PlayedGame game(shape.screen);
        game.session->SetPaused(true);
        ASSERT_NE(game.Scene().Modal(), nullptr) << shape.name;
        const Texture picture = offscreen::Render(game.Scene());
        SaveWhenAsked(picture, std::string("paused ") + shape.name);
        ExpectTidyInterface(picture, game.Scene(), std::string("pause window at ") + shape.name);
    }
}

// The map a launch opens on, with a few levels behind the player and their stars: the panel, every
// level's button with its stars and "继续" drawn whole and apart, over the dimmed level.
TEST(InterfaceScreenshot, TheStartScreenShowsItsMapWhole) {
    for (const Shape& shape : kShapes) {
        PlayedGame game(shape.screen);
        const GameContent& content = game.Content();
        content.playerData->GoOnFrom(7);
        for (int level = 1; level < 7; ++level)
            content.progress->RecordStars(level, 1 + level % 3);
        game.session->ShowStartScreen();
        ASSERT_EQ(game.Scene().Modal(), content.levelMap.window) << shape.name;
        game.Run(1);
        const Texture picture = offscreen::Render(game.Scene());
        SaveWhenAsked(picture, std::string("map ") + shape.name);
        ExpectTidyInterface(picture, game.Scene(), std::string("start screen at ") + shape.name);
    }
}

// A zone coming into view under the top bar: its count is held below the bar only as far as the
// top of its enemies, never over them, wherever the view stands.
TEST(InterfaceScreenshot, AZoneCountIsNeverDrawnOverItsEnemies) {
    for (const Shape& shape : {kShapes[0], kShapes[1], kShapes[3]}) {
        PlayedGame game(shape.screen, false, 1);
        const GameContent& content = game.Content();
        content.playerData->GoOnFrom(5); // zones of 31 and more enemies, in four rows and more
        content.gameManager->Play();
        game.Run(1);
        while (!content.level->Complete())
            game.Run(1);
        game.Run(1);
        const BattleZone* zone = nullptr;
        for (const BattleZone* candidate : content.BattleZones())
            if (!zone || candidate->TotalBadGuys() > zone->TotalBadGuys())
                zone = candidate;
        ASSERT_GE(zone->TotalBadGuys(), 31) << shape.name;
        content.tutorialHand->SetActive(false); // its white caption is not the count
        const PixelRect bar = Collect(game.Scene()).bar->Rect();
        ArmyFollow& follow = *content.armyFollow;
        for (const float share : {0.98f, 0.9f, 0.8f, 0.7f}) {
            // The rig moved so that the zone's centre stands at `share` of the way up to the bar.
            const float wanted = bar.min.y * share;
            for (int step = 0; step < 40; ++step) {
                const float now = offscreen::PixelOf(game.Scene(), zone->Node().Position()).y;
                const float perUnit =
                    offscreen::PixelOf(game.Scene(), zone->Node().Position()).y -
                    offscreen::PixelOf(game.Scene(), zone->Node().Position() - engine::Vec3{0, 1, 0}).y;
                engine::Vec3 rig = follow.Node().Position();
                rig.y += (now - wanted) / perUnit;
                follow.Node().SetPosition(rig);
            }
            const Texture picture = offscreen::Render(game.Scene());
            const std::string what = std::string(shape.name) + ", zone at " + std::to_string(share);
            SaveWhenAsked(picture, "zone count " + what);
            // The enemies' band: from the highest head to the lowest foot, across their rows.
            float top = -1e9f, bottom = 1e9f, left = 1e9f, right = -1e9f;
            for (const GuyController* enemy : zone->ZoneBadGuys()) {
                const engine::Vec3 at = enemy->Node().Position();
                const engine::Vec2 head = offscreen::PixelOf(game.Scene(), at + engine::Vec3{0, 0.4f, 0});
                const engine::Vec2 foot = offscreen::PixelOf(game.Scene(), at - engine::Vec3{0, 0.4f, 0});
                top = std::max(top, head.y);
                bottom = std::min(bottom, foot.y);
                left = std::min(left, head.x - 8);
                right = std::max(right, head.x + 8);
            }
            const PixelRect band{{left, bottom}, {right, std::min(top, bar.min.y)}};
            if (band.max.y <= band.min.y)
                continue; // the enemies are all under the bar
            const InkBox count = FindInk(picture, band, {255, 255, 255, 255}, 12);
            EXPECT_LT(count.count, 6) << what << ": the count is drawn over the enemies";
        }
    }
}
