#include "app/desktop/ImageCopier.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

std::uint32_t Load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, sizeof v);
}

// A target pixel as the 32-bit word SDL reads it on a little-endian machine: red in the low byte.
std::uint32_t TargetWord(const std::uint8_t* p) {
    return Load(p);
}

// One blend of a source pixel (0xAARRGGBB) over a target word (0xAABBGGRR), word for word as SDL's
// per-pixel alpha blit between these two layouts does it: red and blue mixed together in one
// word, green apart, each product shifted down by 8 rather than divided by 255.
std::uint32_t BlendSwappingRedAndBlue(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t alpha = s >> 24;
    std::uint32_t s1 = s & 0xff00ffu;
    s1 = (s1 >> 16) | (s1 << 16);
    s &= 0xff00u;
    if (alpha == 0xffu)
        return 0xff000000u | s | s1;
    std::uint32_t dalpha = d >> 24;
    std::uint32_t d1 = d & 0xff00ffu;
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ffu;
    d &= 0xff00u;
    d = (d + ((s - d) * alpha >> 8)) & 0xff00u;
    dalpha = alpha + (dalpha * (alpha ^ 0xffu) >> 8);
    return d1 | d | (dalpha << 24);
}

} // namespace

ImageCopier::Span ImageCopier::Cut(const TriangleRasterizer::Image& image, int x, int y) const {
    Span span{0, 0, x, y, image.width, image.height};
    if (span.targetX < 0) {
        span.sourceX = -span.targetX;
        span.width += span.targetX;
        span.targetX = 0;
    }
    if (span.targetY < 0) {
        span.sourceY = -span.targetY;
        span.height += span.targetY;
        span.targetY = 0;
    }
    span.width = std::min(span.width, _target.width - span.targetX);
    span.height = std::min(span.height, _target.height - span.targetY);
    return span;
}

void ImageCopier::Copy(const TriangleRasterizer::Image& image, int x, int y, SDL_Color tint) {
    // Far-off corners would overflow the sums below; nothing of such a copy lands anyway.
    constexpr int kFar = 1 << 28;
    if (!image.pixels || !_target.pixels || x <= -kFar || y <= -kFar || x >= kFar || y >= kFar)
        return;
    const Span span = Cut(image, x, y);
    if (span.width <= 0 || span.height <= 0)
        return;
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255)
        CopyUntinted(image, span);
    else
        CopyTinted(image, span, tint);
}

void ImageCopier::CopyUntinted(const TriangleRasterizer::Image& image, const Span& span) {
    for (int row = 0; row < span.height; ++row) {
        const std::uint8_t* from = image.pixels +
                                   static_cast<std::ptrdiff_t>(span.sourceY + row) * image.pitch +
                                   static_cast<std::ptrdiff_t>(span.sourceX) * 4;
        std::uint8_t* to = _target.pixels + static_cast<std::ptrdiff_t>(span.targetY + row) * _target.pitch +
                           static_cast<std::ptrdiff_t>(span.targetX) * 4;
        for (int i = 0; i < span.width; ++i, from += 4, to += 4) {
            const std::uint32_t alpha = from[3];
            if (alpha == 0)
                continue; // most of a text's box: SDL leaves these pixels as they are
            const std::uint32_t source = alpha << 24 | std::uint32_t{from[0]} << 16 |
                                         std::uint32_t{from[1]} << 8 | std::uint32_t{from[2]};
            Store(to, BlendSwappingRedAndBlue(source, TargetWord(to)));
        }
    }
}

void ImageCopier::CopyTinted(const TriangleRasterizer::Image& image, const Span& span, SDL_Color tint) {
    const bool tintColour = (tint.r & tint.g & tint.b) != 255;
    const bool tintAlpha = tint.a != 255;
    for (int row = 0; row < span.height; ++row) {
        const std::uint8_t* from = image.pixels +
                                   static_cast<std::ptrdiff_t>(span.sourceY + row) * image.pitch +
                                   static_cast<std::ptrdiff_t>(span.sourceX) * 4;
        std::uint8_t* to = _target.pixels + static_cast<std::ptrdiff_t>(span.targetY + row) * _target.pitch +
                           static_cast<std::ptrdiff_t>(span.targetX) * 4;
        for (int i = 0; i < span.width; ++i, from += 4, to += 4) {
            std::uint32_t a = from[3];
            if (tintAlpha)
                a = a * tint.a / 255;
            if (a == 0)
                continue; // the blend would give back what is there
            std::uint32_t r = from[0], g = from[1], b = from[2];
            if (tintColour) {
                r = r * tint.r / 255;
                g = g * tint.g / 255;
                b = b * tint.b / 255;
            }
            if (a < 255) {
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
            }
            const std::uint32_t keep = 255 - a;
            to[0] = static_cast<std::uint8_t>(r + keep * to[0] / 255);
            to[1] = static_cast<std::uint8_t>(g + keep * to[1] / 255);
            to[2] = static_cast<std::uint8_t>(b + keep * to[2] / 255);
            to[3] = static_cast<std::uint8_t>(a + keep * to[3] / 255);
        }
    }
}
