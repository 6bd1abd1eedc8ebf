/*
 * Binds a software renderer to a surface in memory and copies that surface out as an engine
 * texture on request. A failed constructor leaves the pointer null, so callers check Valid before
 * drawing; without a surface, ReadPixels still returns a texture of the canvas's size.
 */
#include "app/desktop/OffscreenCanvas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

OffscreenCanvas::OffscreenCanvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)) {
    // RGBA32 is byte order R, G, B, A: the layout of engine::Rgba32 and of PNG rows.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface) {
        engine::Log::Error(std::string("Off-screen canvas: cannot make a surface: ") + SDL_GetError());
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer)
        engine::Log::Error(std::string("Off-screen canvas: cannot make a renderer: ") + SDL_GetError());
}

OffscreenCanvas::~OffscreenCanvas() {
    // The renderer goes first because it draws into the surface; either may be null after a failed
    // construction.
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
}

engine::Texture OffscreenCanvas::ReadPixels() const {
    engine::Texture picture(_width, _height);
    if (!_surface)
        return picture;
    SDL_LockSurface(_surface);
    const auto* bytes = static_cast<const std::uint8_t*>(_surface->pixels);
    // Surface rows may be padded, so the source steps by the pitch while only the four bytes of
    // each visible pixel are copied.
    const std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
    for (int row = 0; row < _height; ++row) {
        // Surface rows run from the top; engine rows from the bottom.
        std::memcpy(
            &picture.pixels[static_cast<std::size_t>(_height - 1 - row) * static_cast<std::size_t>(_width)],
            bytes + static_cast<std::size_t>(row) * static_cast<std::size_t>(_surface->pitch), rowBytes);
    }
    SDL_UnlockSurface(_surface);
    return picture;
}
