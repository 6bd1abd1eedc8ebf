#pragma once
// Engine textures as SDL textures of one renderer, made on first use. A texture is taken to stay
// as it was once drawn (the game never repaints one); an entry whose engine texture is gone is
// released at the next sweep, so a reused address never shows an old picture.
//
// Rows are uploaded in the engine's order (bottom row first), so an engine texture coordinate is
// also the SDL one: (0, 0) picks the engine's bottom-left pixel.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "app/desktop/TriangleRasterizer.h"
#include "engine/math/Color.h"

namespace engine {
class Texture;
}

struct UploadedTexture {
    SDL_Texture* texture = nullptr;
    bool opaque = true; // every pixel has full alpha: it may be drawn without blending
    // The texture's pixels as uploaded, when the cache keeps them (null otherwise).
    const TriangleRasterizer::Image* image = nullptr;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture for `texture`, or null when there is none or it cannot be made (an empty or
    // malformed texture draws as plain colour).
    UploadedTexture Get(const std::shared_ptr<engine::Texture>& texture);
    // Releases the entries of engine textures that no longer exist.
    void Sweep();
    std::size_t Size() const { return _entries.size(); }
    // Keep a copy of every texture's pixels from now on, for drawing without SDL's rasteriser.
    void KeepPixels() { _keepPixels = true; }

private:
    struct Entry {
        std::weak_ptr<engine::Texture> source;
        UploadedTexture uploaded;
        std::vector<engine::Rgba32> pixels;
        TriangleRasterizer::Image image;
    };

    // Makes the SDL texture of `entry`, keeping its pixels there when asked to.
    void Upload(const engine::Texture& texture, Entry& entry);

    SDL_Renderer* _renderer;
    bool _keepPixels = false;
    std::unordered_map<const engine::Texture*, Entry> _entries;
};
