#pragma once
// A frame of a scene rendered off-screen at the scene's screen size, as a picture or a PNG file.
// Needs no display, so it works the same in a window run and a headless one.
#include <filesystem>
#include <optional>

#include "engine/render/Texture.h"

namespace engine {
class Scene;
}

class Screenshot {
public:
    // The scene as it would be drawn now (bottom row first); nothing when no canvas could be made.
    static std::optional<engine::Texture> Render(engine::Scene& scene);
    // Renders and writes a PNG; false (with a warning) when either fails.
    static bool Save(engine::Scene& scene, const std::filesystem::path& file);
};
