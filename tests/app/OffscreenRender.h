#pragma once
// Helpers for tests that look at rendered frames: render a scene off-screen, find where a world
// point lands in the picture, and measure how much of a region has a colour. Pictures are engine
// textures, bottom row first, so picture pixels and screen pixels share their coordinates.
#include <cstdlib>
#include <functional>
#include <optional>

#include "app/desktop/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

namespace offscreen {

inline engine::Texture Render(engine::Scene& scene) {
    std::optional<engine::Texture> picture = Screenshot::Render(scene);
    return picture ? std::move(*picture) : engine::Texture{};
}

// The picture pixel (from the bottom-left) where the main camera shows `world`.
inline engine::Vec2 PixelOf(const engine::Scene& scene, engine::Vec3 world) {
    return scene.MainCamera()->WorldToScreenPoint(world).XY();
}

inline engine::Rgba32 ColourAt(const engine::Texture& picture, engine::Vec2 pixel) {
    return picture.GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

inline engine::Rgba32 ColourAtWorld(const engine::Texture& picture, const engine::Scene& scene,
                                    engine::Vec3 world) {
    return ColourAt(picture, PixelOf(scene, world));
}

inline bool Near(engine::Rgba32 a, engine::Rgba32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline engine::Rgba32 ToBytes(engine::Rgba c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Share (0..1) of the pixels in [x0, x1) x [y0, y1) for which `match` holds.
inline double Share(const engine::Texture& picture, int x0, int y0, int x1, int y1,
                    const std::function<bool(engine::Rgba32)>& match) {
    long hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (match(picture.GetPixel(x, y)))
                ++hits;
    return all > 0 ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

} // namespace offscreen
