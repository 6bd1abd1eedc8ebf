#pragma once
// The editor's controls on the game's interface canvas: the finger's tools, the level's counts,
// undo and redo, play, share and the way back to the game, with a line for the loader's verdict,
// and a red mark put where that verdict points. On a tall screen they are a bar along the bottom
// of the safe area with the verdict over it; on a wide one a panel at the right edge, where the
// sky beside the level's column is, so the field keeps the screen's whole height. Laid out on
// the interface's 720 x 1280 reference screen, like the game's own windows.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {
struct PixelRect;
class Button;
class SceneNode;
class ScreenAnchor;
class ScreenElement;
class TextLabel;
} // namespace engine

class EditorBar {
public:
    // Every control, in the order of the bar (left to right, top row first).
    enum Control {
        Dig,
        Fill,
        Recruits,
        Zone,
        Remove, // a tap takes away the zone or section under it
        MoreEnemies,
        FewerEnemies,
        AddSection,
        MoreArmy,
        FewerArmy,
        Undo,
        Redo,
        ViewUp,
        ViewDown,
        Play,
        Share,
        ToGame,
        Band, // the setting's colours the level is shown in, the next band at each press
        kControlCount
    };
    static constexpr int kPerRow = 6;    // tall screens
    static constexpr int kPerColumn = 3; // wide screens: buttons a row of the side panel
    static constexpr float kButtonHeight = 84.0f;

    static const char* Caption(Control control);

    // Builds the bar under `canvas`.
    explicit EditorBar(engine::SceneNode& canvas);

    engine::Button& Button(Control control) const { return *_buttons[control]; }
    engine::SceneNode& Root() const { return *_root; }
    // The chosen finger tool looks pressed.
    void ShowTool(Control tool);
    // The verdict line, red when the level cannot be played.
    void ShowVerdict(const std::string& line, bool playable);
    // Reference pixels of the bar's height above the safe area's bottom, on a tall screen.
    static float Height();
    // Lays the controls out for a wide screen (a side panel) or a tall one (a bottom bar).
    void Layout(bool wide);
    bool Wide() const { return _wide; }
    // True when a screen pixel (from the bottom-left) lies on the controls or the verdict, at
    // interface `scale`: the finger paints only beside them.
    bool Covers(engine::Vec2 pixel, const engine::PixelRect& safeArea, float scale) const;
    // Playing the level: only the way back to the editor shows.
    void SetPlaying(bool playing);
    engine::Button& BackButton() const { return *_backButton; }
    // The red mark at a screen pixel (from the bottom-left), or hidden.
    void ShowMark(bool shown, engine::Vec2 pixel = {});
    // The designer's one line for the loader's verdict `problem` (empty: playable).
    static std::string VerdictLine(const std::string& problem);

private:
    engine::SceneNode* _root = nullptr;
    std::array<engine::Button*, kControlCount> _buttons{};
    std::array<engine::ScreenElement*, kControlCount> _faces{};
    engine::TextLabel* _verdict = nullptr;
    engine::ScreenElement* _verdictFace = nullptr;
    std::vector<engine::SceneNode*> _editing; // what shows while editing
    engine::SceneNode* _back = nullptr;
    engine::Button* _backButton = nullptr;
    engine::SceneNode* _mark = nullptr;
    engine::ScreenAnchor* _backAnchor = nullptr;
    engine::ScreenElement* _backFace = nullptr;
    engine::ScreenAnchor* _verdictAnchor = nullptr;
    std::array<engine::ScreenAnchor*, kControlCount> _anchors{};
    bool _wide = false;
};
