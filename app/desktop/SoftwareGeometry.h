#pragma once
// Stands in for SDL_RenderGeometry on a software renderer whose surface we hold: the triangles are
// drawn straight into the surface by TriangleRasterizer, with the picture SDL would have made but
// at a fraction of its cost. What SDL does around its rasteriser is followed call by call: a call
// it refuses (a texture coordinate outside 0..1, a bad index) draws nothing; corners become half
// pixels and texture coordinates texels by the same truncation; and two triangles that SDL would
// draw as one axis-aligned rectangle of one colour are handed to SDL, like textures whose pixels
// we do not have, blend modes other than none and alpha, and corners too far out.
//
// It also stands in for SDL_RenderCopy of a picture at its own size (interface text), which it
// blends in with ImageCopier.
#include <cstddef>

#include <SDL.h>

#include "app/desktop/ImageCopier.h"
#include "app/desktop/TriangleRasterizer.h"

// The page draws through the browser's graphics, never onto a surface of ours: leaving the direct
// rasteriser out of it keeps the page's download small.
#ifdef __EMSCRIPTEN__
inline constexpr bool kDirectRasterising = false;
#else
inline constexpr bool kDirectRasterising = true;
#endif

class SoftwareGeometry {
public:
    // `surface` is the one `renderer` (a software renderer) draws into.
    SoftwareGeometry(SDL_Renderer* renderer, SDL_Surface* surface);

    // False when the surface is not one this can draw into: everything then goes to SDL.
    bool Usable() const { return _usable; }
    // Draws like SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
    // `image` holds the texture's pixels (null: SDL draws the call).
    void Draw(SDL_Texture* texture, const TriangleRasterizer::Image* image, const SDL_Vertex* vertices,
              int count, const int* indices, int indexCount);

    // Draws like SDL_RenderCopyF(renderer, texture, nullptr, &box) with `tint` as the texture's
    // colour and alpha modulation; `image` holds the texture's pixels. False: not a copy drawn here
    // (scaled, another layout or blend mode, a target that is not plain), left to the caller.
    bool Copy(SDL_Texture* texture, const TriangleRasterizer::Image* image, const SDL_FRect& box,
              SDL_Color tint);

    // Triangles drawn here and handed to SDL since the last call of ResetCounts.
    std::size_t OwnTriangles() const { return _own; }
    std::size_t HandedTriangles() const { return _handed; }
    // Pictures copied here (by Copy) since the last call of ResetCounts.
    std::size_t OwnCopies() const { return _copies; }
    void ResetCounts() { _own = _handed = _copies = 0; }

private:
    struct Call;

    bool PlainTarget() const;
    void DrawTriangle(const Call& call, const int k[3]);
    void HandTriangle(const Call& call, const int k[3]);
    // The pair's six vertex indices when the call has indices, else its vertices from `first` on.
    void HandRectangle(const Call& call, const int pair[6], int first);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;
    bool _usable = false;
    TriangleRasterizer _rasterizer;
    ImageCopier _copier;
    std::size_t _own = 0, _handed = 0, _copies = 0;
};
