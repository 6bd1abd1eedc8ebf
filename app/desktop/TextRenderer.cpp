/*
 * Turns strings into cached white pictures and puts them on the target in a chosen colour. Draw
 * asks Image for the picture, which comes from the cache or is made by Render with a font that
 * FontOfSize opens once per size; PlaceBox then positions it. The direct copier gets the first
 * try, and SDL draws whatever it declines. Image stamps each picture with the frame counter that
 * EndFrame advances, and the sweep frees pictures by that stamp.
 */
#include "app/desktop/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/FontLocator.h"
#include "app/desktop/SdlColor.h"
#include "app/desktop/SoftwareGeometry.h"
#include "engine/core/Log.h"

namespace {

// Pictures unused for this many frames are released; the sweep runs every kSweepPeriod frames.
constexpr std::uint64_t kUnusedFrames = 120;
constexpr std::uint64_t kSweepPeriod = 60;

} // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile)
    : _renderer(renderer), _fontFile(fontFile) {
    if (_fontFile.empty())
        return;
    if (TTF_Init() != 0) {
        engine::Log::Warning(std::string("Text: cannot start the font library: ") + TTF_GetError());
        return;
    }
    _ttfStarted = true;
    // Opening one trial size shows whether the file is a usable font; the font stays in _fonts for
    // later use.
    _available = FontOfSize(32) != nullptr;
}

TextRenderer::~TextRenderer() {
    // The renderer must still exist here, since destroying it already frees its textures. Fonts
    // likewise have to be closed before TTF_Quit.
    for (auto& [key, cached] : _images)
        SDL_DestroyTexture(cached.image.texture);
    for (auto& [size, font] : _fonts)
        TTF_CloseFont(font);
    if (_ttfStarted)
        TTF_Quit();
}

const std::filesystem::path& TextRenderer::DefaultFontFile() {
    // A static initialiser runs once, so the search and its warning are not repeated on later
    // calls.
    static const std::filesystem::path found = [] {
        std::filesystem::path file = FontLocator::Find();
        if (file.empty())
            engine::Log::Warning(
                "Text: no font with Chinese characters was found (install fonts-wqy-microhei); "
                "texts are not drawn");
        return file;
    }();
    return found;
}

TTF_Font* TextRenderer::FontOfSize(int pixelSize) {
    auto found = _fonts.find(pixelSize);
    if (found != _fonts.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont(_fontFile.string().c_str(), pixelSize);
    if (!font) {
        engine::Log::Warning("Text: cannot open font \"" + _fontFile.string() + "\": " + TTF_GetError());
        // One size that fails to open turns off all texts, cached ones included, because Image
        // tests this flag first.
        _available = false;
        return nullptr;
    }
    _fonts.emplace(pixelSize, font);
    return font;
}

TextImage TextRenderer::Image(std::string_view text, int pixelSize) {
    if (!_available || text.empty())
        return {};
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // The size comes first and holds no '|', so keys cannot collide: size 32 with text "5|a" gives
    // "32|5|a".
    _key.assign(std::to_string(pixelSize));
    _key.push_back('|');
    _key.append(text);
    auto found = _images.find(_key);
    if (found == _images.end()) {
        // The entry goes in before rendering, so a failed picture is remembered as empty and not
        // retried on each call. Map nodes keep their address through a rehash, which keeps the
        // entry's inner pointers valid.
        found = _images.emplace(_key, CachedImage{}).first;
        Render(text, pixelSize, found->second);
    }
    found->second.lastUsed = _frame;
    // The copy still refers to the cache's texture and pixels, so use it before an EndFrame sweep
    // can release them.
    return found->second.image;
}

void TextRenderer::Render(std::string_view text, int pixelSize, CachedImage& cached) {
    TTF_Font* font = FontOfSize(pixelSize);
    if (!font)
        return;
    const std::string owned(text);
    const SDL_Color white{255, 255, 255, 255};
    // Wrapping at width 0 breaks lines only at '\n'.
    SDL_Surface* surface = owned.find('\n') == std::string::npos
                               ? TTF_RenderUTF8_Blended(font, owned.c_str(), white)
                               : TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), white, 0);
    if (!surface)
        return;
    TextImage& image = cached.image;
    image.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    image.width = surface->w;
    image.height = surface->h;
    if (image.texture)
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    if (kDirectRasterising && image.texture && _keepPixels) {
        // The texture's colours byte by byte (red, green, blue, alpha), whatever its own layout.
        if (SDL_Surface* bytes = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)) {
            const auto* from = static_cast<const std::uint8_t*>(bytes->pixels);
            // Whole rows are copied with their padding, so the surface's pitch also fits the copy.
            cached.pixels.assign(from, from + static_cast<std::size_t>(bytes->pitch) * bytes->h);
            cached.raster = {cached.pixels.data(), bytes->w, bytes->h, bytes->pitch};
            image.pixels = &cached.raster;
            SDL_FreeSurface(bytes);
        }
    }
    SDL_FreeSurface(surface);
}

SDL_FRect TextRenderer::PlaceBox(SDL_FPoint anchor, float width, float height, engine::TextAlign align) {
    // With anchor 200 and width 100, side 0 gives left = 150 and side 1 gives 100.
    const float left = anchor.x - static_cast<float>(engine::HorizontalSide(align) + 1) * 0.5f * width;
    // VerticalSide is +1 for the upper row: the anchor is then the box's top (y grows down here).
    const float top = anchor.y - static_cast<float>(1 - engine::VerticalSide(align)) * 0.5f * height;
    return {left, top, width, height};
}

void TextRenderer::Draw(std::string_view text, int pixelSize, SDL_FPoint anchor, engine::TextAlign align,
                        engine::Rgba color) {
    const TextImage image = Image(text, pixelSize);
    if (!image.texture)
        return;
    const SDL_FRect box =
        PlaceBox(anchor, static_cast<float>(image.width), static_cast<float>(image.height), align);
    const SDL_Color tint{ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    if (kDirectRasterising && _direct && _direct->Copy(image.texture, image.pixels, box, tint))
        return;
    // Modulation stays on the shared texture, so it is set again before every copy.
    SDL_SetTextureColorMod(image.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(image.texture, tint.a);
    SDL_RenderCopyF(_renderer, image.texture, nullptr, &box);
}

void TextRenderer::EndFrame() {
    ++_frame;
    if (_frame % kSweepPeriod != 0)
        return;
    for (auto it = _images.begin(); it != _images.end();) {
        // A picture last used in frame 10 survives the sweep at 120 (110 frames unused) and goes
        // at 180 (170 frames).
        if (_frame - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.image.texture);
            it = _images.erase(it);
        } else {
            ++it;
        }
    }
}
