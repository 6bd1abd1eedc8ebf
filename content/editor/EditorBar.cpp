/*
 * Builds the nodes of the editor's controls once, in the constructor, and keeps pointers to their
 * parts; later calls only rearrange, recolour, relabel, show or hide them. Layout places the
 * controls from the constants at the top, and Covers repeats the same sizes in screen pixels, so
 * the two must change together. Buttons, faces and anchors sit in arrays indexed by Control, which
 * ties the enum's order to the captions and to the places on the screen.
 */
#include "content/editor/EditorBar.h"

#include <cmath>

#include "content/art/InterfaceArt.h"
#include "content/art/InterfacePalette.h"
#include "engine/render/Button.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"

using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;

namespace {

using namespace InterfacePalette;
constexpr float kWidth = 720.0f;
constexpr float kGap = 8.0f;
constexpr float kVerdictHeight = 64.0f;
constexpr float kPanelVerdictHeight = 56.0f; // the side panel's line is narrower, so its text smaller
// Six buttons and the seven gaps around them fill the width: (720 - 7 * 8) / 6 is about 110.7. The
// side panel uses the same button width.
constexpr float kButtonWidth = (kWidth - kGap * (EditorBar::kPerRow + 1)) / EditorBar::kPerRow;
// Rounded up, so a last row that is not full still gets its height: 18 controls make (18 + 5) / 6
// = 3 rows in the bar and (18 + 2) / 3 = 6 in the panel.
constexpr int kRows = (EditorBar::kControlCount + EditorBar::kPerRow - 1) / EditorBar::kPerRow;
constexpr int kPanelRows = (EditorBar::kControlCount + EditorBar::kPerColumn - 1) / EditorBar::kPerColumn;
constexpr float kPanelWidth = kGap + EditorBar::kPerColumn * (kButtonWidth + kGap);
// Six rows of 92 with a gap and the verdict line make 8 + 552 + 56 = 616.
constexpr float kPanelHeight = kGap + kPanelRows * (EditorBar::kButtonHeight + kGap) + kPanelVerdictHeight;

engine::ScreenAnchor* Anchor(SceneNode& node, Vec2 anchor, Vec2 offset) {
    auto* placed = node.AddComponent<engine::ScreenAnchor>();
    placed->anchor = anchor;
    placed->offset = offset;
    return placed;
}

// The rounded picture is asked for by size and never again after a resize, so the two faces Layout
// resizes are built plain.
engine::ScreenElement* Face(SceneNode& node, Vec2 size, Rgba color, bool rounded) {
    auto* element = node.AddComponent<engine::ScreenElement>();
    element->size = size;
    element->color = color;
    if (rounded)
        element->image = InterfaceArt::RoundedFace(size);
    return element;
}

engine::TextLabel* Label(SceneNode& parent, const char* text, float size, Rgba color) {
    SceneNode* node = parent.CreateChild("Text");
    auto* label = node->AddComponent<engine::TextLabel>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    return label;
}

} // namespace

const char* EditorBar::Caption(Control control) {
    // Indexed by Control, so a control added or moved in the enum needs its caption at the same
    // place here; a caption left out would leave a null pointer at the end.
    static constexpr const char* kCaptions[kControlCount] = {
        "挖土",  "填土", "新兵", "战区", "删除", "敌人+", "敌人-", "加一段", "军队+",
        "军队-", "撤销", "重做", "上移", "下移", "试玩",  "分享",  "游戏",   "配色",
    };
    return kCaptions[control];
}

// Three rows give 8 + 3 * (84 + 8) = 284, with a gap below the last row as well as above the
// first.
float EditorBar::Height() {
    return kGap + kRows * (kButtonHeight + kGap);
}

EditorBar::EditorBar(SceneNode& canvas) {
    _root = canvas.CreateChild("EditorBar");
    SceneNode* back = _root->CreateChild("Back");
    _backAnchor = Anchor(*back, {0.5f, 0}, {});
    _backFace = Face(*back, {kWidth, Height()}, kBar, false);
    for (int i = 0; i < kControlCount; ++i) {
        SceneNode* node = _root->CreateChild(Caption(static_cast<Control>(i)));
        _anchors[static_cast<std::size_t>(i)] = Anchor(*node, {0.5f, 0}, {});
        const Rgba face = i == Play ? kGo : kBarButton;
        _faces[static_cast<std::size_t>(i)] = Face(*node, {kButtonWidth, kButtonHeight}, face, true);
        _buttons[static_cast<std::size_t>(i)] = node->AddComponent<engine::Button>();
        Label(*node, Caption(static_cast<Control>(i)), 30, kText);
    }
    SceneNode* verdict = _root->CreateChild("Verdict");
    _verdictAnchor = Anchor(*verdict, {0.5f, 0}, {});
    _verdictFace = Face(*verdict, {kWidth, kVerdictHeight}, {0, 0, 0, 0.6f}, false);
    _verdict = Label(*verdict, "", 30, kFine);
    // SetPlaying hides exactly the nodes in this list, so a new editing control has to join it or
    // it stays on screen while the level is played.
    for (int i = 0; i < kControlCount; ++i)
        _editing.push_back(&_buttons[static_cast<std::size_t>(i)]->Node());
    _editing.push_back(back);
    _editing.push_back(verdict);
    // Playing, one control only: back to the drawing.
    _back = _root->CreateChild("BackToEditor");
    Anchor(*_back, {0, 0}, {110, 70});
    Face(*_back, {190, kButtonHeight}, kChosen, true);
    _backButton = _back->AddComponent<engine::Button>();
    Label(*_back, "返回编辑", 34, kText);
    _back->SetActive(false);
    // The mark is placed in screen pixels by the editor, so it carries no anchor.
    _mark = _root->CreateChild("ProblemMark");
    Face(*_mark, {44, 44}, kWrong, true);
    _mark->SetActive(false);
    // Comes last because Layout writes through the anchors, faces and verdict label made above. It
    // also gives the controls their first real places; until here their offsets are zero.
    Layout(false);
}

// Can be called again at any time: it sets every value that differs between the two layouts, so
// nothing of the previous one is left behind.
void EditorBar::Layout(bool wide) {
    _wide = wide;
    // Spanning elements are sized by their anchor; the others keep the size given here.
    _backAnchor->spanWidth = !wide;
    _verdictAnchor->spanWidth = !wide;
    // The offsets below are those of the elements' centres, hence the pivot in the middle.
    _backFace->pivot = _verdictFace->pivot = {0.5f, 0.5f};
    if (wide) {
        // The panel stands at the right edge, centred in height; the verdict is its top line.
        const Vec2 right{1, 0.5f};
        _backAnchor->anchor = _verdictAnchor->anchor = right;
        _backAnchor->offset = {-kPanelWidth * 0.5f, 0};
        _backFace->size = {kPanelWidth, kPanelHeight};
        _verdictAnchor->offset = {-kPanelWidth * 0.5f, kPanelHeight * 0.5f - kPanelVerdictHeight * 0.5f};
        _verdictFace->size = {kPanelWidth, kPanelVerdictHeight};
        _verdict->fontSize = 21;
    } else {
        _backAnchor->anchor = _verdictAnchor->anchor = {0.5f, 0};
        _backAnchor->offset = {0, Height() * 0.5f};
        _backFace->size = {kWidth, Height()};
        _verdictAnchor->offset = {0, Height() + kVerdictHeight * 0.5f};
        _verdictFace->size = {kWidth, kVerdictHeight};
        _verdict->fontSize = 30;
    }
    const int perRow = wide ? kPerColumn : kPerRow;
    // Left and top edges of the button grid, measured from the buttons' anchor: the screen's right
    // edge at mid height when wide, the middle of its bottom edge when tall.
    const float left = wide ? -kPanelWidth : -kWidth * 0.5f;
    const float top = wide ? kPanelHeight * 0.5f - kPanelVerdictHeight : Height();
    for (int i = 0; i < kControlCount; ++i) {
        const int row = i / perRow, column = i % perRow;
        engine::ScreenAnchor& anchor = *_anchors[static_cast<std::size_t>(i)];
        anchor.anchor = wide ? Vec2{1, 0.5f} : Vec2{0.5f, 0};
        // On a tall screen the first button's centre is at x = -360 + 8 + 55.3 = -296.7 and y =
        // 284 - 8 - 42 = 234; the third row's is at y = 50, which leaves the gap of 8 under it.
        anchor.offset = {
            left + kGap + kButtonWidth * 0.5f + static_cast<float>(column) * (kButtonWidth + kGap),
            top - kGap - kButtonHeight * 0.5f - static_cast<float>(row) * (kButtonHeight + kGap)};
    }
}

bool EditorBar::Covers(Vec2 pixel, const engine::PixelRect& safeArea, float scale) const {
    if (_wide) {
        // Mirrors the wide layout: the panel is centred on the safe area's height, and everything
        // right of its left edge counts, even past the safe area. Above and below the panel the
        // finger can still paint.
        const float middle = (safeArea.min.y + safeArea.max.y) * 0.5f;
        return pixel.x >= safeArea.max.x - kPanelWidth * scale &&
               std::abs(pixel.y - middle) <= kPanelHeight * 0.5f * scale;
    }
    // The tall bar spans the width, so only the height matters: at scale 2 the lowest (284 + 64) *
    // 2 = 696 pixels of the safe area are covered, along with what lies under it.
    return pixel.y < safeArea.min.y + (Height() + kVerdictHeight) * scale;
}

void EditorBar::ShowTool(Control tool) {
    // Only the five finger tools are recoloured, so Play keeps its own colour. Passing any other
    // control leaves no tool looking chosen.
    for (Control chosen : {Dig, Fill, Recruits, Zone, Remove}) {
        _faces[chosen]->color = chosen == tool ? kChosen : kBarButton;
    }
}

void EditorBar::ShowVerdict(const std::string& line, bool playable) {
    _verdict->text = line;
    _verdict->color = playable ? kFine : kWrong;
}

void EditorBar::SetPlaying(bool playing) {
    for (SceneNode* node : _editing)
        node->SetActive(!playing);
    _back->SetActive(playing);
}

void EditorBar::ShowMark(bool shown, Vec2 pixel) {
    _mark->SetActive(shown);
    if (shown)
        _mark->SetPosition({pixel.x, pixel.y, 0});
}

// Picks the advice by searching the loader's message for words, and the first match wins, so the
// order of the tests matters and a reworded loader message can end up at the general line at the
// bottom. The search minds upper and lower case.
std::string EditorBar::VerdictLine(const std::string& problem) {
    if (problem.empty())
        return "关卡可以玩了：点“试玩”或“分享”";
    const auto has = [&](const char* word) { return problem.find(word) != std::string::npos; };
    // The two ways a removal leaves a level, before the zone line that would misread the first.
    if (has("last piece must be a zone"))
        return "关卡最后要有一个战区：撤销这一步或加一个战区";
    if (has("pieces: must hold"))
        return "关卡至少要有一段和一个战区：撤销这一步";
    if (has("recruit"))
        return "有新兵站在实心土里：在红点处挖开土";
    if (has("zone") || has("Zone"))
        return "战区放不下：减少敌人或调整关卡";
    if (has("taller") || has("height"))
        return "关卡太高了：撤销最后一段";
    if (has("circle") || has("box"))
        return "洞穴超出了这一段：撤销这一步";
    return "这个关卡还不能玩：撤销最后一步";
}
