#pragma once
// What a paused game shows over its last frame: the picture dimmed, "已暂停" (paused) and how to
// go on. Drawn by the front end after the scene, into any SDL renderer.
#include <SDL.h>

class TextRenderer;

class PauseScreen {
public:
    static constexpr const char* kTitle = "已暂停";
    static constexpr const char* kHowToGoOn = "按 P 继续";

    // `text` may be null (no font): the picture is still dimmed.
    static void Draw(SDL_Renderer* target, TextRenderer* text);
};
