// Levels 1 to 4 played to their end by the automatic finger on the screen shapes of the interface
// tests, looked at every few frames: no counter, hint, caption, button or window text lies over
// another, nor over the top bar's texts (its title, or the hint line in its place). Only where a
// frame places things is measured (the renderer's preparation, nothing drawn), so whole plays
// stay cheap. Texts inside a control (a button's label) belong to it; the control is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PlayedGame.h"
#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/TextRenderer.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"

using engine::PixelRect;
using engine::ScreenElement;

namespace {

struct Shape {
    const char* name;
    engine::ScreenSize screen;
};

const Shape kShapes[] = {
    {"720 x 1280", {720, 1280, {}}},
    {"1080 x 2400", {1080, 2400, {}}},
    {"1536 x 2048", {1536, 2048, {}}},
    {"1280 x 720", {1280, 720, {}}},
    {"1080 x 2400 with notch and home bar", {1080, 2400, {130, 70, 0, 0}}},
    {"2520 x 1080 with notch at the side", {2520, 1080, {0, 40, 110, 110}}},
};
constexpr int kLevels = 4;
constexpr int kEveryFrames = 20;
constexpr int kMostFrames = 12000; // far more than four levels take; a play that hangs still ends

// One thing on screen that nothing else may cover.
struct Shown {
    std::string name;
    const engine::SceneNode* node;
    PixelRect box;
};

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Related(const engine::SceneNode& a, const engine::SceneNode& b) {
    return &a == &b || a.IsDescendantOf(&b) || b.IsDescendantOf(&a);
}

std::string NameOf(const engine::SceneNode& node) {
    return node.Parent() ? node.Parent()->Name() + "/" + node.Name() : node.Name();
}

// What the frame shows: the controls and captions of the interface, the texts standing in the
// world (counters) and the texts standing in the top bar. The bar's own face, a window's dimmed
// backdrop and a flash are ground, not things. The world is drawn before the interface, so what
// of a world text lies under the bar is hidden by it, not over the bar's texts.
std::vector<Shown> WhatIsShown(engine::Scene& scene, Renderer& renderer) {
    renderer.Prepare(scene);
    std::vector<ScreenElement*> elements;
    scene.FindComponents(elements);
    std::vector<Shown> shown;
    float barBottom = static_cast<float>(scene.Screen().height);
    for (const ScreenElement* element : elements) {
        if (!element->IsActiveAndEnabled() || element->color.a <= 0.0f)
            continue;
        const std::string& name = element->Node().Name();
        if (element->topBar)
            barBottom = std::min(barBottom, element->Rect().min.y);
        else if (name != "Dim" && name != "Flash")
            shown.push_back({NameOf(element->Node()), &element->Node(), element->Rect()});
    }
    for (const PlacedText& text : renderer.PlacedTexts()) {
        const auto* holder = text.label->GetComponentInParent<ScreenElement>();
        PixelRect box = text.box;
        if (holder == nullptr)
            box.max.y = std::min(box.max.y, barBottom);
        else if (!holder->topBar)
            continue;
        if (box.max.y > box.min.y)
            shown.push_back({"\"" + text.label->text + "\" (" + NameOf(text.label->Node()) + ")",
                             &text.label->Node(), box});
    }
    return shown;
}

} // namespace

TEST(WholePlayOverlap, NothingOfTheInterfaceLiesOverAnotherThroughLevelsOneToFour) {
    for (const Shape& shape : kShapes) {
        PlayedGame game(shape.screen, true, 1);
        OffscreenCanvas canvas(shape.screen.width, shape.screen.height);
        ASSERT_TRUE(canvas.Valid());
        TextRenderer text(canvas.Target(), TextRenderer::DefaultFontFile());
        Renderer renderer(canvas.Target(), &text, canvas.Surface());
        renderer.PlaceTextsInView(true);
        // Each pair that met, once, with where it was first seen.
        std::map<std::pair<std::string, std::string>, std::string> met;
        int frames = 0;
        while (game.session->Reports().size() < kLevels && frames < kMostFrames) {
            game.Run(kEveryFrames);
            frames += kEveryFrames;
            const std::vector<Shown> shown = WhatIsShown(game.Scene(), renderer);
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    if (!Related(*shown[i].node, *shown[j].node) && Overlap(shown[i].box, shown[j].box))
                        met.try_emplace({shown[i].name, shown[j].name},
                                        "level " + std::to_string(game.session->Reports().size() + 1) +
                                            ", frame " + std::to_string(frames));
        }
        EXPECT_EQ(game.session->Reports().size(), static_cast<std::size_t>(kLevels)) << shape.name;
        for (const auto& [pair, where] : met)
            ADD_FAILURE() << shape.name << ", " << where << ": " << pair.first << " over " << pair.second;
    }
}
