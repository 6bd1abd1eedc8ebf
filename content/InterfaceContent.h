#pragma once
// Designer data of the user interface: the in-play window with its level label, the won and lost
// windows with the control that plays on, the tutorial hand, and the advert mode's death screen
// and finger hand. Everything is laid out on a 720 x 1280 reference screen under one canvas
// node and anchored to the edges of the screen's safe area, so the same interface fits every
// phone shape, portrait or landscape; the canvas follows changes of the screen by itself.
#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

namespace engine {
class ScreenAnchor;
class Button;
class ScreenElement;
class TextLabel;
} // namespace engine

struct WindowNodes {
    engine::SceneNode* window = nullptr;
    engine::TextLabel* label = nullptr;
    engine::Button* button = nullptr;
    engine::Button* pauseButton = nullptr; // the in-play window's
};

struct WonWindowNodes {
    engine::SceneNode* window = nullptr;
    engine::TextLabel* title = nullptr;
    engine::TextLabel* saved = nullptr; // the soldiers saved, counted up
    engine::ScreenElement* stars[3] = {};
    engine::Button* button = nullptr; // "下一关"
};

struct LostWindowNodes {
    engine::SceneNode* window = nullptr;
    engine::TextLabel* reason = nullptr; // why, and what was left
    engine::Button* button = nullptr;    // "再试一次"
};

struct LevelMapNodes {
    static constexpr int kLevels = 12; // the latest levels reached, in rows of four
    engine::SceneNode* window = nullptr;
    engine::Button* levels[kLevels] = {};
    engine::TextLabel* numbers[kLevels] = {};
    engine::ScreenElement* stars[kLevels][3] = {};
    engine::Button* resume = nullptr; // "继续"
    engine::Button* editor = nullptr; // "编辑": the level editor instead of the game
};

struct PauseWindowNodes {
    engine::SceneNode* window = nullptr;
    engine::Button* resume = nullptr;
    engine::Button* restart = nullptr;
    engine::Button* sound = nullptr;
    engine::Button* music = nullptr;
    engine::Button* vibration = nullptr;
    engine::Button* editor = nullptr; // "编辑": the level editor instead of the game
    engine::TextLabel* soundLabel = nullptr;
    engine::TextLabel* musicLabel = nullptr;
    engine::TextLabel* vibrationLabel = nullptr;
};

struct TutorialHandNodes {
    engine::SceneNode* root = nullptr; // carries the TutorialHand component
    engine::SceneNode* hand = nullptr;
    engine::SceneNode* start = nullptr;
    engine::SceneNode* end = nullptr;
    engine::Button* close = nullptr;            // dismisses the hint
    engine::ScreenAnchor* caption = nullptr;    // where the caption sits
    engine::ScreenAnchor* closePlace = nullptr; // and its button beside it
};

class InterfaceContent {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;
    static constexpr const char* kNextLevelText = "下一关";
    static constexpr const char* kRetryText = "再试一次";
    static constexpr const char* kLostText = "失败了";
    static constexpr const char* kDeathText = "全军覆没";
    static constexpr const char* kGotItText = "知道了";
    static constexpr const char* kRestartText = "重来";
    static constexpr const char* kDigHintText = "拖动手指，挖出通道";
    static constexpr const char* kPauseText = "暂停";
    static constexpr const char* kPausedText = "已暂停";
    static constexpr const char* kResumeText = "继续";
    static constexpr const char* kMapTitle = "选择关卡";

    // The canvas root (not yet in a scene).
    static std::unique_ptr<engine::SceneNode> MakeCanvas();
    // Scales the canvas and places every element for the screen and its safe area.
    static void LayOut(engine::SceneNode& canvas, engine::ScreenSize screen);

    // The top bar that shows the level while playing, with a button that pauses the game (at the
    // left) and one that starts the level again (at the right).
    static WindowNodes AddGameWindow(engine::SceneNode& canvas);
    // A centred window with a title and one button (won, lost, death screen); starts hidden.
    static WindowNodes AddDialog(engine::SceneNode& canvas, const char* name, const char* title,
                                 const char* buttonText, engine::Rgba accent);
    // The won window: the title, three stars, the soldiers saved and "下一关" under them.
    static WonWindowNodes AddWonWindow(engine::SceneNode& canvas);
    // The lost window: "失败了", why, and "再试一次".
    static LostWindowNodes AddLostWindow(engine::SceneNode& canvas);
    // The start screen over a dimmed screen: the map of the latest levels reached with their
    // stars (a tap plays one again) and "继续" to the level reached; starts hidden.
    static LevelMapNodes AddLevelMap(engine::SceneNode& canvas);
    // The pause window over a dimmed screen: its title, "继续" and "重来", and the switches for
    // sound, music and vibration (their texts are set by the game); starts hidden.
    static PauseWindowNodes AddPauseWindow(engine::SceneNode& canvas);
    // A line under a dialog's title that says why (the lost window's reason); starts empty.
    static engine::TextLabel* AddReasonLabel(engine::SceneNode& dialog);
    // The hand that shows the drag gesture between two marks, with a caption and a button in the
    // top bar that dismisses it; it lives under the in-play window, so it never outlasts play.
    // The caller adds its TutorialHand.
    static TutorialHandNodes AddTutorialHand(engine::SceneNode& gameWindow);
    // The line of the hints shown once, in the top bar where the level label stands (the game hides
    // the label meanwhile); it lives under the in-play window. Starts hidden.
    static engine::TextLabel* AddToast(engine::SceneNode& gameWindow);
    // A hand image alone (the advert mode's finger marker).
    static engine::SceneNode* AddHandImage(engine::SceneNode& parent, const char* name);
    // A plain white screen-wide element on a node of its own under a holder node (returned as the
    // element's parent), invisible until a flash shows it.
    static engine::ScreenElement* AddFlash(engine::SceneNode& canvas);
};
