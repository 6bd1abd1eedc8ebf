#pragma once
// The rectangle that the on-screen debug texts are laid out in: the full width of the screen at
// its top, 2 % of its height (in whole pixels, rounded down).
#include "engine/render/DebugText.h"
#include "engine/scene/Scene.h"

namespace Thornvale::Commons::DebugUtilities {

class DebugStrip {
public:
    DebugStrip() = delete;

    static engine::GuiRect TopOf(engine::ScreenSize screen) {
        return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>((2 * screen.height) / 100)};
    }
};

} // namespace Thornvale::Commons::DebugUtilities
