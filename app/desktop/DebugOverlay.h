#pragma once
// The debug overlay (F1), over the drawn scene: the outlines of the colliders in the physics
// simulation (green, triggers yellow), the immediate-mode debug shapes and texts the game drew this
// frame (lines, meshes, texts at pixels, the debug-interface pass with the game's frame-time
// display and debug label), and the front end's own line of frame statistics.
#include <string>

#include <SDL.h>

class CameraView;
class TextRenderer;

namespace engine {
class Scene;
}

class DebugOverlay {
public:
    static constexpr int kDefaultFontSize = 18;

    DebugOverlay(SDL_Renderer* target, TextRenderer* text) : _target(target), _text(text) {}

    // Runs the debug-interface pass and draws everything; `view` null: no world shapes.
    void Draw(engine::Scene& scene, const CameraView* view, const std::string& statistics);

private:
    void DrawColliders(engine::Scene& scene, const CameraView& view);
    void DrawLines(const CameraView& view);
    void DrawMeshes(const CameraView& view);
    void DrawTexts(int height);
    void DrawStatistics(const std::string& statistics, int height);

    SDL_Renderer* _target;
    TextRenderer* _text;
};
