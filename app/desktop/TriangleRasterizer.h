#pragma once
// Fills and textures triangles in a picture of 32-bit pixels (bytes red, green, blue, alpha) by the
// integer rules of SDL's software renderer: corners on a half-pixel grid, a pixel drawn when its
// centre is inside (the top-left rule on shared edges), the box a triangle may touch sized the way
// SDL sizes it, colours and texels interpolated with the same rounding, nearest texels, SDL's colour
// modulation and its blending. A picture therefore comes out the same, pixel for pixel, as when SDL
// draws it. The difference is the cost: SDL tests every pixel of a triangle's box and divides per
// pixel, which for the long thin triangles of a carved front face is mostly wasted; here each row's
// run of inside pixels is worked out from the edge equations and values are stepped along it.
//
// A triangle so large that SDL's 32-bit edge equations would overflow over the pixels it looks at
// is refused (Fill and Blit return false, drawing nothing): SDL draws something else than the
// triangle there, so such a triangle is left to SDL itself.
#include <cstdint>

#include <SDL.h>

class TriangleRasterizer {
public:
    struct Point {
        int x = 0, y = 0;
    };
    // Pixels of a picture, row after row; `pitch` in bytes.
    struct Picture {
        std::uint8_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
    };
    struct Image {
        const std::uint8_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
    };

    explicit TriangleRasterizer(Picture target) : _target(target) {}

    // Plain colour, interpolated between the corners (in half pixels); `blend` mixes it over what
    // is there by its alpha, else it replaces the pixels. False: refused, nothing drawn.
    bool Fill(const Point corners[3], const SDL_Color colors[3], bool blend);
    // `image` mapped by the texel corners `source`, tinted by the corners' colours. Also refused
    // where SDL's texel sums would overflow or read outside the image.
    bool Blit(const Image& image, const Point source[3], const Point corners[3], const SDL_Color colors[3],
              bool blend);

private:
    struct Setup;
    template <typename Span> void Walk(const Setup& setup, Span&& span);

    Picture _target;
};
