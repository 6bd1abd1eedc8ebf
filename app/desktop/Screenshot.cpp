/*
 * Builds a canvas, text renderer and renderer afresh for each picture and drops them afterwards;
 * saving goes through the same rendering path.
 */
#include "app/desktop/Screenshot.h"

#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/TextRenderer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

std::optional<engine::Texture> Screenshot::Render(engine::Scene& scene) {
    const engine::ScreenSize size = scene.Screen();
    OffscreenCanvas canvas(size.width, size.height);
    if (!canvas.Valid())
        return std::nullopt;
    // Declared after the canvas, so both renderers are destroyed before the target they point to.
    TextRenderer text(canvas.Target(), TextRenderer::DefaultFontFile());
    Renderer renderer(canvas.Target(), &text, canvas.Surface());
    renderer.Draw(scene);
    return canvas.ReadPixels();
}

bool Screenshot::Save(engine::Scene& scene, const std::filesystem::path& file) {
    std::optional<engine::Texture> picture = Render(scene);
    if (!picture) {
        engine::Log::Warning("Screenshot: nothing was rendered, \"" + file.string() + "\" not written");
        return false;
    }
    // The error code keeps a failed directory creation from throwing; the PNG write then decides
    // the result. A bare "shot.png" has no parent to create.
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    return picture->SavePng(file);
}
