#include "content/InterfaceContent.h"

#include <cmath>

#include "engine/render/Button.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"

using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;

namespace {

constexpr Rgba kPanel{0.08f, 0.08f, 0.12f, 0.8f};
constexpr Rgba kText{1, 1, 1, 1};
constexpr float kCentreX = InterfaceContent::kReferenceWidth * 0.5f;

engine::ScreenElement* AddElement(SceneNode& node, Vec2 size, Rgba color) {
    auto* element = node.AddComponent<engine::ScreenElement>();
    element->size = size;
    element->color = color;
    return element;
}

engine::TextLabel* AddLabel(SceneNode& parent, const char* name, float x, float y, const char* text, float size) {
    SceneNode* node = parent.CreateChild(name);
    node->SetLocalPosition({x, y, 0});
    auto* label = node->AddComponent<engine::TextLabel>();
    label->text = text;
    label->fontSize = size;
    label->color = kText;
    return label;
}

// A disc with a soft rim: the hand's image, made here so the content needs no files.
std::shared_ptr<engine::Texture> HandImage() {
    static std::shared_ptr<engine::Texture> image = [] {
        const int n = 64;
        auto texture = std::make_shared<engine::Texture>(n, n);
        texture->name = "hand";
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                if (r > 1.0f) continue;
                const auto shade = static_cast<std::uint8_t>(r > 0.8f ? 200 : 250);
                texture->SetPixel(x, y, {shade, static_cast<std::uint8_t>(shade - 40), static_cast<std::uint8_t>(shade - 80), 230});
            }
        }
        return texture;
    }();
    return image;
}

} // namespace

std::unique_ptr<SceneNode> InterfaceContent::MakeCanvas() { return std::make_unique<SceneNode>("Canvas"); }

void InterfaceContent::LayOut(SceneNode& canvas, engine::ScreenSize screen) {
    const float scale = static_cast<float>(screen.height) / kReferenceHeight;
    canvas.SetLocalScale({scale, scale, 1});
    canvas.SetLocalPosition({(static_cast<float>(screen.width) - kReferenceWidth * scale) * 0.5f, 0, 0});
}

WindowNodes InterfaceContent::AddGameWindow(SceneNode& canvas) {
    SceneNode* window = canvas.CreateChild("GameWindow");
    window->SetLocalPosition({kCentreX, kReferenceHeight - 50, 0});
    AddElement(*window, {kReferenceWidth, 100}, kPanel);
    engine::TextLabel* label = AddLabel(*window, "LevelText", 0, 0, "", 56);
    SceneNode* restart = window->CreateChild("Restart");
    restart->SetLocalPosition({kReferenceWidth * 0.5f - 80, 0, 0});
    AddElement(*restart, {120, 70}, {0.35f, 0.35f, 0.45f, 1});
    auto* button = restart->AddComponent<engine::Button>();
    AddLabel(*restart, "Text", 0, 0, kRestartText, 36);
    window->SetActive(false);
    return {window, label, button};
}

WindowNodes InterfaceContent::AddDialog(SceneNode& canvas, const char* name, const char* title, const char* buttonText,
                                        Rgba accent) {
    SceneNode* window = canvas.CreateChild(name);
    window->SetLocalPosition({kCentreX, kReferenceHeight * 0.55f, 0});
    AddElement(*window, {560, 420}, kPanel);
    engine::TextLabel* label = AddLabel(*window, "Title", 0, 90, title, 64);
    SceneNode* buttonNode = window->CreateChild("Button");
    buttonNode->SetLocalPosition({0, -90, 0});
    AddElement(*buttonNode, {320, 110}, accent);
    auto* button = buttonNode->AddComponent<engine::Button>();
    AddLabel(*buttonNode, "Text", 0, 0, buttonText, 48);
    window->SetActive(false);
    return {window, label, button};
}

TutorialHandNodes InterfaceContent::AddTutorialHand(SceneNode& canvas) {
    SceneNode* root = canvas.CreateChild("TutorialHand");
    SceneNode* start = root->CreateChild("Start");
    start->SetLocalPosition({kCentreX, 330, 0});
    SceneNode* end = root->CreateChild("End");
    end->SetLocalPosition({kCentreX, 760, 0});
    SceneNode* hand = AddHandImage(*root, "Hand");
    hand->SetLocalPosition(start->LocalPosition());
    // Under the top bar, away from the soil the player digs at the start.
    SceneNode* closeNode = root->CreateChild("Close");
    closeNode->SetLocalPosition({kReferenceWidth - 110, kReferenceHeight - 150, 0});
    AddElement(*closeNode, {180, 70}, {0.25f, 0.25f, 0.3f, 0.85f});
    auto* close = closeNode->AddComponent<engine::Button>();
    AddLabel(*closeNode, "Text", 0, 0, kGotItText, 36);
    root->SetActive(false);
    return {root, hand, start, end, close};
}

SceneNode* InterfaceContent::AddHandImage(SceneNode& parent, const char* name) {
    SceneNode* hand = parent.CreateChild(name);
    engine::ScreenElement* image = AddElement(*hand, {96, 96}, {1, 1, 1, 0.9f});
    image->image = HandImage();
    return hand;
}
