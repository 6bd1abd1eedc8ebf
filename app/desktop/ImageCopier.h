#pragma once
// Copies a picture with alpha (bytes red, green, blue, alpha) at its own size onto a target of
// 32-bit pixels (the same byte order), blended by its alpha and cut to the target, with the
// arithmetic of SDL's software renderer when it copies a texture laid out as 0xAARRGGBB words onto
// such a target: an untinted copy goes through SDL's per-pixel alpha blit (products shifted down by
// 8), a tinted one through its general blit (tint, then the colour weighted by its alpha, divided by
// 255). The picture therefore comes out the same, pixel for pixel, as SDL_RenderCopy makes it; what
// SDL spends on looking up the blit and converting each pixel's layout is left out.
#include <SDL.h>

#include "app/desktop/TriangleRasterizer.h"

class ImageCopier {
public:
    explicit ImageCopier(TriangleRasterizer::Picture target) : _target(target) {}

    // `image` with its top-left pixel at (x, y) of the target; `tint` multiplies its colour and
    // alpha (white and opaque: none).
    void Copy(const TriangleRasterizer::Image& image, int x, int y, SDL_Color tint);

private:
    // The rectangle of the image that lands on the target, and where it lands.
    struct Span {
        int sourceX = 0, sourceY = 0, targetX = 0, targetY = 0, width = 0, height = 0;
    };
    Span Cut(const TriangleRasterizer::Image& image, int x, int y) const;
    void CopyUntinted(const TriangleRasterizer::Image& image, const Span& span);
    void CopyTinted(const TriangleRasterizer::Image& image, const Span& span, SDL_Color tint);

    TriangleRasterizer::Picture _target;
};
