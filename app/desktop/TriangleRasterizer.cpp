#include "app/desktop/TriangleRasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using Wide = std::int64_t;

// Corners carry one bit of fraction: a pixel is two units wide.
constexpr int kFractionBits = 1;

Wide FloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Twice the signed area of (a, b, c): positive when they turn clockwise on a y-down target.
Wide Cross(TriangleRasterizer::Point a, TriangleRasterizer::Point b, Wide cx, Wide cy) {
    return Wide{b.x - a.x} * (cy - a.y) - Wide{b.y - a.y} * (cx - a.x);
}

// Whether the edge a -> b is a top or left edge, whose pixel centres lying exactly on it are drawn
// (the neighbour sharing it leaves them out), so shared edges are drawn once.
bool IsTopLeft(TriangleRasterizer::Point a, TriangleRasterizer::Point b, bool clockwise) {
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Corners further out than this (in half pixels) are not drawn here; well beyond any target.
constexpr int kCornerLimit = 1 << 21;

bool Within32(Wide v) {
    return v > -(Wide{1} << 31) + 1 && v < (Wide{1} << 31) - 1;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// floor(n / den) for a numerator that moves by a fixed step from pixel to pixel, kept as quotient
// and remainder so no pixel divides. Only for numerators that stay at or above zero, quotients
// that fit 32 bits (texels, colour channels) and a denominator below 2^31 (a triangle's area).
struct Stepper {
    std::int32_t q = 0, dq = 0;
    std::uint32_t r = 0, dr = 0, den = 1;

    void Start(Wide n, Wide step, Wide denominator) {
        den = static_cast<std::uint32_t>(denominator);
        q = static_cast<std::int32_t>(n / denominator);
        r = static_cast<std::uint32_t>(n % denominator);
        const Wide wholeSteps = FloorDiv(step, denominator);
        dq = static_cast<std::int32_t>(wholeSteps);
        dr = static_cast<std::uint32_t>(step - wholeSteps * denominator);
    }
    // Moves to another numerator with the same step and denominator.
    void Restart(Wide n) {
        q = static_cast<std::int32_t>(n / den);
        r = static_cast<std::uint32_t>(n % den);
    }
    int Value() const { return q; }
    void Next() {
        q += dq;
        r += dr; // both below den < 2^31: no wrap
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
};

// One blend of a colour over a pixel with the rounding of SDL's per-pixel alpha blit, which mixes
// a plain triangle's picture into the target: 8-bit products shifted down by 8, alpha kept apart.
void BlendOver(std::uint8_t* d, int r, int g, int b, int a) {
    if (a == 0)
        return;
    if (a == 255) {
        d[0] = static_cast<std::uint8_t>(r);
        d[1] = static_cast<std::uint8_t>(g);
        d[2] = static_cast<std::uint8_t>(b);
        d[3] = 255;
        return;
    }
    const int rest = 255 - a;
    auto mix = [](int source, int sourceWeight, int target, int targetWeight) {
        return static_cast<std::uint8_t>(
            std::min(255, ((source * sourceWeight) >> 8) + ((target * targetWeight) >> 8)));
    };
    d[0] = mix(r, a, d[0], rest);
    d[1] = mix(g, a, d[1], rest);
    d[2] = mix(b, a, d[2], rest);
    d[3] = mix(a, 255, d[3], rest);
}

// Texture corners as SDL's triangle blit adjusts them: a corner on the far edge of the texels used
// steps back one, since interpolation reaches that edge inclusive.
void PullInFarEdge(TriangleRasterizer::Point s[3]) {
    const int minX = std::min({s[0].x, s[1].x, s[2].x}), maxX = std::max({s[0].x, s[1].x, s[2].x});
    const int minY = std::min({s[0].y, s[1].y, s[2].y}), maxY = std::max({s[0].y, s[1].y, s[2].y});
    for (int i = 0; i < 3; ++i) {
        if (maxX > minX && s[i].x == maxX)
            --s[i].x;
        if (maxY > minY && s[i].y == maxY)
            --s[i].y;
    }
}

// A textured triangle's tint: one colour for the whole triangle or, when its corners differ, the
// stepped colour of each pixel; which of colour and alpha it changes is fixed per triangle.
struct Tint {
    unsigned r, g, b, a;
    bool color, alpha;
};

// One row of a textured triangle: texels stepped by `u` and `v`, tinted, then written or blended
// with the rounding of SDL's triangle blit (every product divided by 255).
template <bool kUniform, bool kBlend>
void BlitSpan(const TriangleRasterizer::Image& image, std::uint8_t* p, int count, Stepper u, Stepper v,
              const Tint& tint, Stepper* shade) {
    for (int i = 0; i < count; ++i, p += 4) {
        const std::uint8_t* texel = image.pixels + static_cast<std::ptrdiff_t>(v.Value()) * image.pitch +
                                    static_cast<std::ptrdiff_t>(u.Value()) * 4;
        u.Next();
        v.Next();
        unsigned tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
        if constexpr (!kUniform) {
            tr = static_cast<unsigned>(shade[0].Value());
            tg = static_cast<unsigned>(shade[1].Value());
            tb = static_cast<unsigned>(shade[2].Value());
            ta = static_cast<unsigned>(shade[3].Value());
            for (int c = 0; c < 4; ++c)
                shade[c].Next();
        }
        unsigned a = texel[3];
        if (tint.alpha)
            a = a * ta / 255;
        // Blending a texel with no alpha left changes nothing, exactly.
        if (kBlend && a == 0)
            continue;
        unsigned r = texel[0], g = texel[1], b = texel[2];
        if (tint.color) {
            r = r * tr / 255;
            g = g * tg / 255;
            b = b * tb / 255;
        }
        if (!kBlend || a == 255) {
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
            p[3] = static_cast<std::uint8_t>(a);
            continue;
        }
        // Colour weighted by its alpha, then the rest of the pixel that still shows.
        const unsigned rest = 255 - a;
        p[0] = static_cast<std::uint8_t>(r * a / 255 + rest * p[0] / 255);
        p[1] = static_cast<std::uint8_t>(g * a / 255 + rest * p[1] / 255);
        p[2] = static_cast<std::uint8_t>(b * a / 255 + rest * p[2] / 255);
        p[3] = static_cast<std::uint8_t>(a + rest * p[3] / 255);
    }
}

} // namespace

struct TriangleRasterizer::Setup {
    Wide area = 0; // twice the triangle's area in corner units, positive
    int left = 0, top = 0, width = 0, height = 0;
    Wide row[3]{};   // edge values at the box's first pixel centre
    Wide stepX[3]{}; // change per pixel to the right
    Wide stepY[3]{}; // change per row down
    Wide bias[3]{};  // -1 on edges that are not top or left: centres on them stay out

    enum class Outcome { Nothing, Ready, TooLarge };

    Outcome Make(const Point d[3], int targetWidth, int targetHeight) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(d[i].x) > kCornerLimit || std::abs(d[i].y) > kCornerLimit)
                return Outcome::TooLarge;
        const Wide signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
        if (!Within32(signedArea))
            return Outcome::TooLarge;
        if (signedArea == 0)
            return Outcome::Nothing;
        // The box as SDL sizes it: its width is the corners' span shifted down, not the pixels the
        // corners reach, so a corner on an odd half pixel loses its last column or row.
        const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
        const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
        const int boxX = minX >> kFractionBits, boxW = (maxX - minX) >> kFractionBits;
        const int boxY = minY >> kFractionBits, boxH = (maxY - minY) >> kFractionBits;
        if (boxW <= 0 || boxH <= 0)
            return Outcome::Nothing;
        left = std::max(boxX, 0);
        top = std::max(boxY, 0);
        width = std::min(boxX + boxW, targetWidth) - left;
        height = std::min(boxY + boxH, targetHeight) - top;
        if (width <= 0 || height <= 0)
            return Outcome::Nothing;

        const bool clockwise = signedArea > 0;
        const Wide sign = clockwise ? 1 : -1;
        area = signedArea * sign;
        const Point* from[3] = {&d[1], &d[2], &d[0]};
        const Point* to[3] = {&d[2], &d[0], &d[1]};
        // Sampled at pixel centres: half a pixel in from the box's corner.
        const Wide px = (Wide{left} << kFractionBits) + 1, py = (Wide{top} << kFractionBits) + 1;
        for (int e = 0; e < 3; ++e) {
            stepX[e] = sign * (Wide{from[e]->y - to[e]->y} << kFractionBits);
            stepY[e] = sign * (Wide{to[e]->x - from[e]->x} << kFractionBits);
            row[e] = sign * Cross(*from[e], *to[e], px, py);
            bias[e] = IsTopLeft(*from[e], *to[e], clockwise) ? 0 : -1;
            // The largest edge value over the box's pixel centres must fit SDL's 32 bits.
            const Wide farX =
                std::max(std::abs(px - from[e]->x), std::abs(px + 2 * (width - 1) - from[e]->x));
            const Wide farY =
                std::max(std::abs(py - from[e]->y), std::abs(py + 2 * (height - 1) - from[e]->y));
            if (!Within32(std::abs(Wide{to[e]->x - from[e]->x}) * farY +
                          std::abs(Wide{to[e]->y - from[e]->y}) * farX))
                return Outcome::TooLarge;
        }
        return Outcome::Ready;
    }
};

namespace {

// floor(n / den) for a numerator that moves by a fixed step, at any sign: the quotient and the
// remainder (kept in [0, den)) are stepped, so moving on costs no division.
struct FloorStepper {
    Wide q = 0, r = 0, dq = 0, dr = 0, den = 1;

    void Start(Wide n, Wide step, Wide denominator) {
        den = denominator;
        q = FloorDiv(n, den);
        r = n - q * den;
        dq = FloorDiv(step, den);
        dr = step - dq * den;
    }
    void Next() {
        q += dq;
        r += dr;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
};

} // namespace

template <typename Span> void TriangleRasterizer::Walk(const Setup& setup, Span&& span) {
    Wide values[3] = {setup.row[0], setup.row[1], setup.row[2]};
    // A pixel x of a row is inside an edge when values[e] + x * stepX[e] + bias[e] >= 0: from some x
    // on (the edge rises to the right), up to some x (it falls), or everywhere or nowhere (flat).
    // Those bounds are divisions stepped from row to row.
    FloorStepper bound[3];
    for (int e = 0; e < 3; ++e) {
        const Wide need = -(values[e] + setup.bias[e]), across = setup.stepX[e];
        if (across > 0)
            bound[e].Start(need + across - 1, -setup.stepY[e], across); // ceil(need / across)
        else if (across < 0)
            bound[e].Start(-need, setup.stepY[e], -across); // floor(need / across)
    }
    std::uint8_t* line = _target.pixels + static_cast<std::ptrdiff_t>(setup.top) * _target.pitch;
    for (int y = 0; y < setup.height; ++y, line += _target.pitch) {
        Wide lo = 0, hi = setup.width;
        for (int e = 0; e < 3; ++e) {
            if (setup.stepX[e] > 0)
                lo = std::max(lo, bound[e].q);
            else if (setup.stepX[e] < 0)
                hi = std::min(hi, bound[e].q + 1);
            else if (values[e] + setup.bias[e] < 0)
                hi = 0;
            bound[e].Next();
        }
        const int first = static_cast<int>(lo), end = static_cast<int>(std::max(lo, hi));
        if (first < end) {
            const Wide at[3] = {values[0] + first * setup.stepX[0], values[1] + first * setup.stepX[1],
                                values[2] + first * setup.stepX[2]};
            span(line + static_cast<std::ptrdiff_t>(setup.left + first) * 4, end - first, at);
        }
        for (int e = 0; e < 3; ++e)
            values[e] += setup.stepY[e];
    }
}

bool TriangleRasterizer::Fill(const Point corners[3], const SDL_Color colors[3], bool blend) {
    Setup setup;
    const Setup::Outcome outcome = setup.Make(corners, _target.width, _target.height);
    if (outcome != Setup::Outcome::Ready)
        return outcome == Setup::Outcome::Nothing;
    const SDL_Color c0 = colors[0];
    if (SameColor(c0, colors[1]) && SameColor(c0, colors[2])) {
        if (blend && c0.a == 0)
            return true;
        if (!blend || c0.a == 255) {
            const std::uint8_t bytes[4] = {c0.r, c0.g, c0.b, c0.a};
            std::uint32_t word;
            std::memcpy(&word, bytes, 4);
            Walk(setup, [word](std::uint8_t* p, int count, const Wide*) {
                std::fill_n(reinterpret_cast<std::uint32_t*>(p), count, word);
            });
            return true;
        }
        // BlendOver with the colour's share worked out once, all four channels of a pixel in one
        // word: every product fits its 16-bit half, and a sum never passes 255, so none carries.
        const std::uint32_t rest = 255u - c0.a;
        const std::uint8_t share[4] = {
            static_cast<std::uint8_t>((c0.r * c0.a) >> 8), static_cast<std::uint8_t>((c0.g * c0.a) >> 8),
            static_cast<std::uint8_t>((c0.b * c0.a) >> 8), static_cast<std::uint8_t>((c0.a * 255) >> 8)};
        std::uint32_t shareWord;
        std::memcpy(&shareWord, share, 4);
        Walk(setup, [shareWord, rest](std::uint8_t* p, int count, const Wide*) {
            for (int i = 0; i < count; ++i, p += 4) {
                std::uint32_t d;
                std::memcpy(&d, p, 4);
                const std::uint32_t even = (((d & 0x00FF00FFu) * rest) >> 8) & 0x00FF00FFu;
                const std::uint32_t odd = (((d >> 8) & 0x00FF00FFu) * rest) & 0xFF00FF00u;
                d = (even | odd) + shareWord;
                std::memcpy(p, &d, 4);
            }
        });
        return true;
    }
    auto channel = [&colors](int c) {
        return [&colors, c](int corner) {
            const SDL_Color k = colors[corner];
            const Uint8 v[4] = {k.r, k.g, k.b, k.a};
            return Wide{v[c]};
        };
    };
    Walk(setup, [&](std::uint8_t* p, int count, const Wide* w) {
        Stepper value[4];
        for (int c = 0; c < 4; ++c) {
            const auto of = channel(c);
            value[c].Start(w[0] * of(0) + w[1] * of(1) + w[2] * of(2),
                           setup.stepX[0] * of(0) + setup.stepX[1] * of(1) + setup.stepX[2] * of(2),
                           setup.area);
        }
        for (int i = 0; i < count; ++i, p += 4) {
            if (blend) {
                BlendOver(p, value[0].Value(), value[1].Value(), value[2].Value(), value[3].Value());
            } else {
                for (int c = 0; c < 4; ++c)
                    p[c] = static_cast<std::uint8_t>(value[c].Value());
            }
            for (Stepper& v : value)
                v.Next();
        }
    });
    return true;
}

bool TriangleRasterizer::Blit(const Image& image, const Point source[3], const Point corners[3],
                              const SDL_Color colors[3], bool blend) {
    Setup setup;
    const Setup::Outcome outcome = setup.Make(corners, _target.width, _target.height);
    if (outcome != Setup::Outcome::Ready)
        return outcome == Setup::Outcome::Nothing;
    Point s[3] = {source[0], source[1], source[2]};
    PullInFarEdge(s);
    for (const Point& p : s)
        if (p.x < 0 || p.y < 0 || p.x >= image.width || p.y >= image.height)
            return false;
    // SDL keeps the third corner's texel times the area in 32 bits.
    if (!Within32(Wide{s[2].x} * setup.area) || !Within32(Wide{s[2].y} * setup.area))
        return false;
    const SDL_Color c0 = colors[0];
    const bool uniform = SameColor(c0, colors[1]) && SameColor(c0, colors[2]);
    bool tintColor = false, tintAlpha = false;
    for (int i = 0; i < 3; ++i) {
        tintColor = tintColor || colors[i].r != 255 || colors[i].g != 255 || colors[i].b != 255;
        tintAlpha = tintAlpha || colors[i].a != 255;
    }
    // Texel coordinates as weighted sums of the corners' texels, relative to the third corner.
    const Wide sx0 = s[0].x - s[2].x, sx1 = s[1].x - s[2].x, sy0 = s[0].y - s[2].y, sy1 = s[1].y - s[2].y;
    const Wide baseX = Wide{s[2].x} * setup.area, baseY = Wide{s[2].y} * setup.area;
    const Wide stepU = setup.stepX[0] * sx0 + setup.stepX[1] * sx1;
    const Wide stepV = setup.stepX[0] * sy0 + setup.stepX[1] * sy1;

    const Tint tint{c0.r, c0.g, c0.b, c0.a, tintColor, tintAlpha};
    // The steps are the same on every row: worked out once, each row only places its start.
    Stepper alongU, alongV;
    alongU.Start(0, stepU, setup.area);
    alongV.Start(0, stepV, setup.area);
    Walk(setup, [&](std::uint8_t* p, int count, const Wide* w) {
        Stepper u = alongU, v = alongV;
        u.Restart(w[0] * sx0 + w[1] * sx1 + baseX);
        v.Restart(w[0] * sy0 + w[1] * sy1 + baseY);
        if (uniform) {
            if (blend)
                BlitSpan<true, true>(image, p, count, u, v, tint, nullptr);
            else
                BlitSpan<true, false>(image, p, count, u, v, tint, nullptr);
            return;
        }
        Stepper shade[4];
        const Uint8 k[3][4] = {{colors[0].r, colors[0].g, colors[0].b, colors[0].a},
                               {colors[1].r, colors[1].g, colors[1].b, colors[1].a},
                               {colors[2].r, colors[2].g, colors[2].b, colors[2].a}};
        for (int c = 0; c < 4; ++c)
            shade[c].Start(w[0] * k[0][c] + w[1] * k[1][c] + w[2] * k[2][c],
                           setup.stepX[0] * k[0][c] + setup.stepX[1] * k[1][c] + setup.stepX[2] * k[2][c],
                           setup.area);
        if (blend)
            BlitSpan<false, true>(image, p, count, u, v, tint, shade);
        else
            BlitSpan<false, false>(image, p, count, u, v, tint, shade);
    });
    return true;
}
