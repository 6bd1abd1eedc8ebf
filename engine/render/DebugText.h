#pragma once
// The debug-interface pass: on-screen debug text drawn in immediate mode. Once per frame the front
// end calls RunPass(), which forgets the last pass's texts and raises OnPass(); handlers (a debug
// label, a frame-time display) call Draw() from there. The front end then shows Entries().
//
// Rectangles here are laid out the way text lines are: pixels from the TOP-left of the screen,
// y growing downwards (unlike touch and screen-element pixels, which start at the bottom-left).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/render/TextAlign.h"

namespace engine {

struct GuiRect {
    float x = 0, y = 0; // top-left corner, from the top-left of the screen
    float width = 0, height = 0;
};

struct DebugTextEntry {
    std::string text;
    GuiRect rect;
    TextAlign anchor = TextAlign::UpperLeft; // where in the rectangle the text sits
    int fontSize = 0;                        // 0: the text renderer's default size
    Rgba color = Rgba::White();
};

class DebugText {
public:
    static constexpr std::size_t kMaxEntries = 1024;

    // Subscribe in OnEnable and unsubscribe in OnDisable: the event keeps plain pointers.
    static Event<>& OnPass();
    // Clears the entries and raises OnPass. An exception thrown by a handler is logged as an
    // error; the handlers after it miss this pass, and the game goes on.
    static void RunPass();
    static void Draw(std::string_view text, GuiRect rect, TextAlign anchor = TextAlign::UpperLeft,
                     int fontSize = 0, Rgba color = Rgba::White());
    static const std::vector<DebugTextEntry>& Entries();
    static void Clear();
};

} // namespace engine
