#include "app/desktop/TextureCache.h"

#include <algorithm>
#include <vector>

#include "app/desktop/SoftwareGeometry.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

TextureCache::~TextureCache() {
    for (auto& [key, entry] : _entries)
        if (entry.uploaded.texture)
            SDL_DestroyTexture(entry.uploaded.texture);
}

UploadedTexture TextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture)
        return {};
    auto found = _entries.find(texture.get());
    if (found != _entries.end()) {
        if (found->second.source.lock() == texture)
            return found->second.uploaded;
        // The address was freed and taken by another texture.
        if (found->second.uploaded.texture)
            SDL_DestroyTexture(found->second.uploaded.texture);
        _entries.erase(found);
    }
    // Filled in place: the entry's image points into its own pixels, which must not move.
    Entry& entry = _entries[texture.get()];
    entry.source = texture;
    Upload(*texture, entry);
    return entry.uploaded;
}

namespace {

// SDL's software renderer maps texture coordinates onto very small textures wrongly (a 2 x 2
// checker comes out in one colour), and palettes are small. Each texel is repeated to make every
// side at least this long; with nearest sampling that picks the same texel for every coordinate.
constexpr int kMinUploadSide = 64;

int RepeatFor(int side) {
    return side >= kMinUploadSide ? 1 : (kMinUploadSide + side - 1) / side;
}

std::vector<engine::Rgba32> Enlarged(const engine::Texture& texture, int repeatX, int repeatY) {
    const int width = texture.width * repeatX, height = texture.height * repeatY;
    std::vector<engine::Rgba32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = texture.GetPixel(x / repeatX, y / repeatY);
    return pixels;
}

} // namespace

void TextureCache::Upload(const engine::Texture& texture, Entry& entry) {
    if (texture.width <= 0 || texture.height <= 0 || !texture.IsValid())
        return;
    const int repeatX = RepeatFor(texture.width), repeatY = RepeatFor(texture.height);
    const int width = texture.width * repeatX, height = texture.height * repeatY;
    SDL_Texture* made =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!made) {
        engine::Log::Warning(std::string("Renderer: cannot make a texture for \"") + texture.name +
                             "\": " + SDL_GetError());
        return;
    }
    const bool enlarged = repeatX != 1 || repeatY != 1;
    if (kDirectRasterising && _keepPixels) {
        entry.pixels = enlarged ? Enlarged(texture, repeatX, repeatY) : texture.pixels;
        entry.image = {reinterpret_cast<const std::uint8_t*>(entry.pixels.data()), width, height, width * 4};
        entry.uploaded.image = &entry.image;
        SDL_UpdateTexture(made, nullptr, entry.pixels.data(), width * 4);
    } else if (enlarged) {
        SDL_UpdateTexture(made, nullptr, Enlarged(texture, repeatX, repeatY).data(), width * 4);
    } else {
        SDL_UpdateTexture(made, nullptr, texture.pixels.data(), width * 4);
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    entry.uploaded.texture = made;
    entry.uploaded.opaque = std::all_of(texture.pixels.begin(), texture.pixels.end(),
                                        [](const engine::Rgba32& p) { return p.a == 255; });
}

void TextureCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.source.expired()) {
            if (it->second.uploaded.texture)
                SDL_DestroyTexture(it->second.uploaded.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
