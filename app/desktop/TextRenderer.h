#pragma once
// Text through SDL2_ttf for one SDL renderer. Each distinct (text, pixel size) is drawn once in
// white into a texture and tinted when used; pictures that went unused for a while are released,
// so a label that changes every frame (a counter) does not pile up textures.
// Without a font file texts are simply not drawn (the front end has warned once).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "app/desktop/TriangleRasterizer.h"
#include "engine/math/Color.h"
#include "engine/render/TextAlign.h"

typedef struct _TTF_Font TTF_Font;
class SoftwareGeometry;

struct TextImage {
    SDL_Texture* texture = nullptr; // white text on transparent; null: nothing to draw
    int width = 0;
    int height = 0;
    // The picture's pixels, when the renderer keeps them (null otherwise).
    const TriangleRasterizer::Image* pixels = nullptr;
};

class TextRenderer {
public:
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;

    // `fontFile` empty: no texts.
    TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Available() const { return _available; }
    // Keep a copy of every picture's pixels from now on, for drawing without SDL's rasteriser.
    void KeepPixels() { _keepPixels = true; }
    // Copies texts straight into the surface `direct` draws into (null: through SDL). The pictures
    // are the same; SDL's blit spends most of its time finding and converting pixels.
    void DrawStraightInto(SoftwareGeometry* direct) { _direct = direct; }
    // The white picture of `text` (UTF-8, lines split at '\n') at `pixelSize` (clamped).
    TextImage Image(std::string_view text, int pixelSize);
    // Draws `text` so that the `align` point of its box is at `anchor` (target pixels, y down).
    void Draw(std::string_view text, int pixelSize, SDL_FPoint anchor, engine::TextAlign align,
              engine::Rgba color);
    // Where a box of this size lands when its `align` point is at `anchor` (y down).
    static SDL_FRect PlaceBox(SDL_FPoint anchor, float width, float height, engine::TextAlign align);
    // Call once per drawn frame: releases pictures not used for a while.
    void EndFrame();
    std::size_t CachedCount() const { return _images.size(); }

    // The font the front end uses: FontLocator's find, with one warning when there is none.
    static const std::filesystem::path& DefaultFontFile();

private:
    struct CachedImage {
        TextImage image;
        std::uint64_t lastUsed = 0;
        std::vector<std::uint8_t> pixels;
        TriangleRasterizer::Image raster;
    };

    TTF_Font* FontOfSize(int pixelSize);
    // Fills `cached` in place: its image points into its own pixels, which must not move.
    void Render(std::string_view text, int pixelSize, CachedImage& cached);

    SDL_Renderer* _renderer;
    std::filesystem::path _fontFile;
    bool _available = false;
    bool _ttfStarted = false;
    bool _keepPixels = false;
    SoftwareGeometry* _direct = nullptr;
    std::map<int, TTF_Font*> _fonts;
    std::unordered_map<std::string, CachedImage> _images;
    std::string _key; // reused lookup key
    std::uint64_t _frame = 0;
};
