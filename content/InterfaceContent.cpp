#include "content/InterfaceContent.h"

#include "content/art/InterfaceArt.h"
#include "content/art/InterfacePalette.h"
#include "engine/render/Button.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"

using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;

namespace {

using namespace InterfacePalette;
// The map is the first thing a launch shows: opaque, so nothing of the level shows through it.
constexpr Rgba kMapPanel{kDialog.r, kDialog.g, kDialog.b, 1};
constexpr float kBarHeight = 100;
constexpr float kBarButtonWidth = 120;
constexpr float kEdgeMargin = 20; // between a control and the safe area's edge

engine::ScreenAnchor* Anchor(SceneNode& node, Vec2 anchor, Vec2 offset) {
    auto* placed = node.AddComponent<engine::ScreenAnchor>();
    placed->anchor = anchor;
    placed->offset = offset;
    return placed;
}

engine::ScreenElement* AddElement(SceneNode& node, Vec2 size, Rgba color) {
    auto* element = node.AddComponent<engine::ScreenElement>();
    element->size = size;
    element->color = color;
    return element;
}

// A button's or caption's face: rounded, lit from above.
engine::ScreenElement* AddFace(SceneNode& node, Vec2 size, Rgba color) {
    engine::ScreenElement* element = AddElement(node, size, color);
    element->image = InterfaceArt::RoundedFace(size);
    return element;
}

// A window's face: rounded, in one shade.
engine::ScreenElement* AddPanelFace(SceneNode& node, Vec2 size, Rgba color) {
    engine::ScreenElement* element = AddElement(node, size, color);
    element->image = InterfaceArt::RoundedPanel(size);
    return element;
}

// Dims the whole screen behind a modal window, whatever its shape; a backdrop, not a control.
void AddDim(SceneNode& window) {
    SceneNode* dim = window.CreateChild("Dim");
    Anchor(*dim, {0.5f, 0.5f}, {0, 0});
    AddElement(*dim, {8000, 8000}, kDim);
}

engine::TextLabel* AddLabel(SceneNode& parent, const char* name, float x, float y, const char* text,
                            float size) {
    SceneNode* node = parent.CreateChild(name);
    node->SetLocalPosition({x, y, 0});
    auto* label = node->AddComponent<engine::TextLabel>();
    label->text = text;
    label->fontSize = size;
    label->color = kText;
    return label;
}

engine::Button* AddButton(SceneNode& node, Vec2 size, Rgba face, const char* text, float textSize) {
    AddFace(node, size, face);
    auto* button = node.AddComponent<engine::Button>();
    AddLabel(node, "Text", 0, 0, text, textSize);
    return button;
}

} // namespace

std::unique_ptr<SceneNode> InterfaceContent::MakeCanvas() {
    auto canvas = std::make_unique<SceneNode>("Canvas");
    canvas->AddComponent<engine::CanvasScaler>()->referenceSize = {kReferenceWidth, kReferenceHeight};
    return canvas;
}

void InterfaceContent::LayOut(SceneNode& canvas, engine::ScreenSize screen) {
    if (auto* scaler = canvas.GetComponent<engine::CanvasScaler>())
        scaler->Apply(screen);
}

WindowNodes InterfaceContent::AddGameWindow(SceneNode& canvas) {
    SceneNode* window = canvas.CreateChild("GameWindow");
    engine::ScreenAnchor* bar = Anchor(*window, {0.5f, 1}, {0, -kBarHeight * 0.5f});
    bar->spanWidth = true;
    bar->reachTop = true;
    AddElement(*window, {kReferenceWidth, kBarHeight}, kBar)->topBar = true;
    engine::TextLabel* label = AddLabel(*window, "LevelText", 0, 0, "", 56);
    SceneNode* restart = window->CreateChild("Restart");
    Anchor(*restart, {1, 1}, {-kBarButtonWidth * 0.5f - kEdgeMargin, -kBarHeight * 0.5f});
    auto* button = AddButton(*restart, {kBarButtonWidth, 70}, kBarButton, kRestartText, 36);
    SceneNode* pause = window->CreateChild("Pause");
    Anchor(*pause, {0, 1}, {kBarButtonWidth * 0.5f + kEdgeMargin, -kBarHeight * 0.5f});
    auto* pauseButton = AddButton(*pause, {kBarButtonWidth, 70}, kBarButton, kPauseText, 36);
    window->SetActive(false);
    return {window, label, button, pauseButton};
}

WonWindowNodes InterfaceContent::AddWonWindow(SceneNode& canvas) {
    WonWindowNodes nodes;
    SceneNode* window = canvas.CreateChild("GameWonWindow");
    nodes.window = window;
    Anchor(*window, {0.5f, 0.55f}, {0, 0});
    AddPanelFace(*window, {600, 540}, kDialog);
    nodes.title = AddLabel(*window, "Title", 0, 200, "", 60);
    for (int i = 0; i < 3; ++i) {
        SceneNode* star = window->CreateChild("Star");
        star->SetLocalPosition({static_cast<float>(i - 1) * 150.0f, i == 1 ? 85.0f : 70.0f, 0});
        nodes.stars[i] = AddElement(*star, {120, 120}, kStarMissing);
        nodes.stars[i]->image = InterfaceArt::Star();
    }
    nodes.saved = AddLabel(*window, "Saved", 0, -40, "", 40);
    SceneNode* buttonNode = window->CreateChild("Button");
    buttonNode->SetLocalPosition({0, -170, 0});
    nodes.button = AddButton(*buttonNode, {320, 110}, kGo, kNextLevelText, 48);
    window->SetActive(false);
    return nodes;
}

LostWindowNodes InterfaceContent::AddLostWindow(SceneNode& canvas) {
    LostWindowNodes nodes;
    SceneNode* window = canvas.CreateChild("GameLostWindow");
    nodes.window = window;
    Anchor(*window, {0.5f, 0.55f}, {0, 0});
    AddPanelFace(*window, {600, 460}, kDialog);
    AddLabel(*window, "Title", 0, 140, kLostText, 64);
    nodes.reason = AddLabel(*window, "Reason", 0, 30, "", 36);
    SceneNode* buttonNode = window->CreateChild("Button");
    buttonNode->SetLocalPosition({0, -120, 0});
    nodes.button = AddButton(*buttonNode, {320, 110}, kStop, kRetryText, 48);
    window->SetActive(false);
    return nodes;
}

LevelMapNodes InterfaceContent::AddLevelMap(SceneNode& canvas) {
    LevelMapNodes nodes;
    SceneNode* window = canvas.CreateChild("StartScreen");
    nodes.window = window;
    AddDim(*window);
    SceneNode* panel = window->CreateChild("Panel");
    // In the middle of the screen below the top bar, whose title and buttons stay in sight.
    Anchor(*panel, {0.5f, 0.5f}, {0, -kBarHeight * 0.5f});
    // Opaque, and short enough to fit under the bar on a landscape screen (720 reference pixels
    // high, the bar's 100 among them): the title clear of the first row, three rows of four
    // levels, then "继续".
    AddPanelFace(*panel, {640, 600}, kMapPanel);
    AddLabel(*panel, "Title", 0, 262, kMapTitle, 52);
    for (int i = 0; i < LevelMapNodes::kLevels; ++i) {
        const float x = (static_cast<float>(i % 4) - 1.5f) * 145.0f;
        const float y = 132.0f - static_cast<float>(i / 4) * 128.0f;
        SceneNode* node = panel->CreateChild("Level");
        node->SetLocalPosition({x, y, 0});
        AddFace(*node, {125, 100}, kBarButton);
        nodes.levels[i] = node->AddComponent<engine::Button>();
        nodes.numbers[i] = AddLabel(*node, "Number", 0, 12, "", 44);
        for (int s = 0; s < 3; ++s) {
            SceneNode* star = node->CreateChild("Star");
            star->SetLocalPosition({static_cast<float>(s - 1) * 32.0f, -28, 0});
            nodes.stars[i][s] = AddElement(*star, {30, 30}, kStarMissing);
            nodes.stars[i][s]->image = InterfaceArt::Star();
        }
    }
    SceneNode* resume = panel->CreateChild("Resume");
    resume->SetLocalPosition({0, -246, 0});
    nodes.resume = AddButton(*resume, {300, 88}, kGo, kResumeText, 44);
    // Beside "继续", smaller: most launches go on playing.
    SceneNode* editor = panel->CreateChild("Editor");
    editor->SetLocalPosition({235, -246, 0});
    nodes.editor = AddButton(*editor, {130, 76}, kBarButton, "编辑", 36);
    window->SetActive(false);
    return nodes;
}

PauseWindowNodes InterfaceContent::AddPauseWindow(SceneNode& canvas) {
    PauseWindowNodes nodes;
    SceneNode* window = canvas.CreateChild("PauseWindow");
    nodes.window = window;
    AddDim(*window);
    SceneNode* panel = window->CreateChild("Panel");
    // Low enough that it stays clear of the top bar on a landscape screen.
    Anchor(*panel, {0.5f, 0.45f}, {0, 0});
    AddPanelFace(*panel, {640, 500}, kDialog);
    AddLabel(*panel, "Title", 0, 180, kPausedText, 64);
    auto addButton = [panel](const char* name, float x, float y, Vec2 size, Rgba face, const char* text) {
        SceneNode* node = panel->CreateChild(name);
        node->SetLocalPosition({x, y, 0});
        return AddButton(*node, size, face, text, 38);
    };
    nodes.resume = addButton("Resume", -135, 50, {250, 100}, kGo, kResumeText);
    nodes.restart = addButton("Restart", 135, 50, {250, 100}, kBarButton, kRestartText);
    // Apart enough that each switch's text reads as its own.
    nodes.sound = addButton("Sound", -210, -140, {170, 100}, kBarButton, "");
    nodes.music = addButton("Music", 0, -140, {170, 100}, kBarButton, "");
    nodes.vibration = addButton("Vibration", 210, -140, {170, 100}, kBarButton, "");
    // In the panel's corner beside the title: a phone has no E key to reach the editor with.
    nodes.editor = addButton("Editor", 245, 190, {110, 64}, kBarButton, "编辑");
    nodes.soundLabel = nodes.sound->Node().GetComponentInChildren<engine::TextLabel>();
    nodes.musicLabel = nodes.music->Node().GetComponentInChildren<engine::TextLabel>();
    nodes.vibrationLabel = nodes.vibration->Node().GetComponentInChildren<engine::TextLabel>();
    window->SetActive(false);
    return nodes;
}

WindowNodes InterfaceContent::AddDialog(SceneNode& canvas, const char* name, const char* title,
                                        const char* buttonText, Rgba accent) {
    SceneNode* window = canvas.CreateChild(name);
    Anchor(*window, {0.5f, 0.55f}, {0, 0});
    AddPanelFace(*window, {560, 420}, kDialog);
    engine::TextLabel* label = AddLabel(*window, "Title", 0, 90, title, 64);
    SceneNode* buttonNode = window->CreateChild("Button");
    buttonNode->SetLocalPosition({0, -90, 0});
    auto* button = AddButton(*buttonNode, {320, 110}, accent, buttonText, 48);
    window->SetActive(false);
    return {window, label, button};
}

engine::TextLabel* InterfaceContent::AddReasonLabel(SceneNode& dialog) {
    // Between the title (90 up) and the button (90 down), smaller than either.
    return AddLabel(dialog, "Reason", 0, 28, "", 38);
}

TutorialHandNodes InterfaceContent::AddTutorialHand(SceneNode& gameWindow) {
    SceneNode* root = gameWindow.CreateChild("TutorialHand");
    // The stroke a player makes first: from the army's cave at the bottom of the view up through
    // the soil toward the first zone.
    SceneNode* start = root->CreateChild("Start");
    Anchor(*start, {0.5f, 0.24f}, {0, 0});
    SceneNode* end = root->CreateChild("End");
    Anchor(*end, {0.5f, 0.56f}, {0, 0});
    SceneNode* caption = root->CreateChild("Caption");
    // Between the end of the gesture and the recruits' cave above it, clear of the army below.
    engine::ScreenAnchor* captionPlace = Anchor(*caption, {0.5f, 0.63f}, {-90, 0});
    AddFace(*caption, {360, 64}, kCaption);
    AddLabel(*caption, "Text", 0, 0, kDigHintText, 36);
    SceneNode* hand = AddHandImage(*root, "Hand");
    hand->SetLocalPosition(start->LocalPosition());
    // Beside the caption it answers.
    SceneNode* closeNode = root->CreateChild("Close");
    engine::ScreenAnchor* closePlace = Anchor(*closeNode, {0.5f, 0.63f}, {210, 0});
    auto* close = AddButton(*closeNode, {kBarButtonWidth + 20, 64}, kBarButton, kGotItText, 36);
    root->SetActive(false);
    return {root, hand, start, end, close, captionPlace, closePlace};
}

engine::TextLabel* InterfaceContent::AddToast(SceneNode& gameWindow) {
    SceneNode* toast = gameWindow.CreateChild("Hint");
    // In the bar, between its buttons, in the level label's place while it shows: nothing of the
    // field (the army, its counter, a zone's count) is ever covered.
    Anchor(*toast, {0.5f, 1}, {0, -kBarHeight * 0.5f});
    engine::TextLabel* text = AddLabel(*toast, "Text", 0, 0, "", 29);
    text->color = {1, 0.85f, 0.4f, 1};
    toast->SetActive(false);
    return text;
}

SceneNode* InterfaceContent::AddHandImage(SceneNode& parent, const char* name) {
    SceneNode* hand = parent.CreateChild(name);
    engine::ScreenElement* image = AddElement(*hand, {110, 110}, {1, 1, 1, 1});
    // The fingertip is the point that moves along the gesture (or sits under the real finger).
    image->pivot = InterfaceArt::kHandFingertip;
    image->image = InterfaceArt::Hand();
    return hand;
}

engine::ScreenElement* InterfaceContent::AddFlash(SceneNode& canvas) {
    // No anchor: the element is switched off between flashes, and 8000 pixels round the screen's
    // corner cover any screen wherever the canvas puts it.
    SceneNode* flash = canvas.CreateChild("FlashHolder")->CreateChild("Flash");
    return AddElement(*flash, {16000, 16000}, {1, 1, 1, 0});
}
