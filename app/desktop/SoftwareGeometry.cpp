#include "app/desktop/SoftwareGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using Point = TriangleRasterizer::Point;

TriangleRasterizer::Picture PictureOf(SDL_Surface* surface) {
    if (!surface)
        return {};
    return {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
}

int ColorBits(SDL_Color c) {
    int bits;
    std::memcpy(&bits, &c, sizeof bits);
    return bits;
}

// A float corner coordinate as SDL's software renderer takes it: truncated to a whole pixel, then
// into half pixels. False when it is too far out to draw here.
bool ToHalfPixels(float v, int& out) {
    constexpr float kLimit = 1 << 20;
    if (!(std::fabs(v) < kLimit))
        return false;
    out = static_cast<int>(v) * 2;
    return true;
}

} // namespace

struct SoftwareGeometry::Call {
    SDL_Texture* texture;
    const TriangleRasterizer::Image* image;
    const SDL_Vertex* vertices;
    int count;
    const int* indices;
    bool blend;
    SDL_BlendMode rendererMode; // the renderer's own, for plain triangles handed to SDL
};

SoftwareGeometry::SoftwareGeometry(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface), _rasterizer(PictureOf(surface)), _copier(PictureOf(surface)) {
    SDL_RendererInfo info;
    _usable = renderer && surface && surface->pixels && !SDL_MUSTLOCK(surface) &&
              surface->format->format == SDL_PIXELFORMAT_RGBA32 &&
              SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool SoftwareGeometry::PlainTarget() const {
    // A scale, a viewport or a clip moves or cuts what SDL draws; such frames stay all SDL's.
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    return scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 && viewport.y == 0 &&
           viewport.w == _surface->w && viewport.h == _surface->h && !SDL_RenderIsClipEnabled(_renderer);
}

void SoftwareGeometry::Draw(SDL_Texture* texture, const TriangleRasterizer::Image* image,
                            const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE, rendererMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(_renderer, &rendererMode);
    if (texture)
        SDL_GetTextureBlendMode(texture, &mode);
    else
        mode = rendererMode;
    int textureWidth = 0, textureHeight = 0;
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const bool ours =
        _usable && (!texture || (image && image->width == textureWidth && image->height == textureHeight)) &&
        (mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND) && PlainTarget();
    if (!ours) {
        SDL_RenderGeometry(_renderer, texture, vertices, count, indices, indexCount);
        _handed += static_cast<std::size_t>((indices ? indexCount : count) / 3);
        return;
    }
    // The calls SDL refuses, or draws nothing for.
    const int corners = indices ? indexCount : count;
    if (corners % 3 != 0 || count < 3)
        return;
    if (texture)
        for (int i = 0; i < count; ++i) {
            const SDL_FPoint uv = vertices[i].tex_coord;
            if (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f)
                return;
        }
    if (indices)
        for (int i = 0; i < indexCount; ++i)
            if (indices[i] < 0 || indices[i] >= count)
                return;

    // What was queued before (the clear, earlier calls) lands first.
    SDL_RenderFlush(_renderer);
    Call call{texture, image, vertices, count, indices, mode == SDL_BLENDMODE_BLEND, rendererMode};

    // SDL's software path looks at each triangle with the one before it: sharing two corners and
    // making an axis-aligned rectangle of one colour, the pair is drawn as that rectangle.
    auto same = [&](int a, int b) {
        const SDL_Vertex& p = vertices[a];
        const SDL_Vertex& q = vertices[b];
        if (p.position.x != q.position.x || p.position.y != q.position.y)
            return false;
        if (texture && (p.tex_coord.x != q.tex_coord.x || p.tex_coord.y != q.tex_coord.y))
            return false;
        return ColorBits(p.color) == ColorBits(q.color);
    };
    int prev[3] = {-1, -1, -1};
    auto remap = [&](int k) {
        if (prev[0] == -1)
            return k;
        for (int i = 0; i < 3; ++i)
            if (same(prev[i], k))
                return prev[i];
        return k;
    };
    auto x = [&](int k) { return vertices[k].position.x; };
    auto y = [&](int k) { return vertices[k].position.y; };

    for (int i = 0; i < corners; i += 3) {
        int k[3];
        for (int c = 0; c < 3; ++c)
            k[c] = indices ? indices[i + c] : remap(i + c);
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        int shared = 0;
        for (int p : prev)
            shared += (p == k[0] || p == k[1] || p == k[2]) ? 1 : 0;
        bool rectangle = shared == 2;
        int a = -1, b = -1, c = -1, c2 = -1;
        if (rectangle) {
            // The corner at the top left and the one at the bottom right, as SDL picks them.
            if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1]))
                a = (x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2])) ? k[0] : k[2];
            else
                a = (x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2])) ? k[1] : k[2];
            if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1]))
                b = (x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2])) ? k[0] : k[2];
            else
                b = (x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2])) ? k[1] : k[2];
            c = (k[0] != a && k[0] != b) ? k[0] : (k[1] != a && k[1] != b) ? k[1] : k[2];
            c2 = (prev[0] != a && prev[0] != b)   ? prev[0]
                 : (prev[1] != a && prev[1] != b) ? prev[1]
                                                  : prev[2];
            auto square = [&](int third) {
                return (x(a) == x(third) && y(b) == y(third)) || (y(a) == y(third) && x(b) == x(third));
            };
            rectangle = square(c) && square(c2);
        }
        if (rectangle) {
            const int colour = ColorBits(vertices[a].color);
            rectangle = colour == ColorBits(vertices[b].color) && colour == ColorBits(vertices[c].color) &&
                        colour == ColorBits(vertices[c2].color);
        }
        if (rectangle) {
            const int pair[6] = {prev[0], prev[1], prev[2], k[0], k[1], k[2]};
            HandRectangle(call, pair, i - 3);
            // SDL fills a plain rectangle blended and leaves the renderer so until the call ends.
            if (!texture && x(b) - x(a) != 0.0f && y(b) - y(a) != 0.0f)
                call.blend = true;
            prev[0] = -1;
        } else {
            DrawTriangle(call, prev);
            std::copy(k, k + 3, prev);
        }
    }
    if (prev[0] != -1)
        DrawTriangle(call, prev);
}

bool SoftwareGeometry::Copy(SDL_Texture* texture, const TriangleRasterizer::Image* image,
                            const SDL_FRect& box, SDL_Color tint) {
    // ImageCopier follows the blit SDL picks between these two layouts; other layouts get others.
    constexpr bool kLittleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    if (!kLittleEndian || !_usable || !texture || !image)
        return false;
    Uint32 format = 0;
    int width = 0, height = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
        mode != SDL_BLENDMODE_BLEND || image->width != width || image->height != height)
        return false;
    // SDL truncates the box to whole pixels; a box of another size is a scaled copy.
    constexpr float kLimit = 1 << 28;
    if (!(std::fabs(box.x) < kLimit && std::fabs(box.y) < kLimit) || static_cast<int>(box.w) != width ||
        static_cast<int>(box.h) != height || !PlainTarget())
        return false;
    const SDL_FRect whole{0.0f, 0.0f, static_cast<float>(_surface->w), static_cast<float>(_surface->h)};
    if (!SDL_HasIntersectionF(&box, &whole))
        return true; // SDL leaves such a copy out before it gets to the picture
    SDL_RenderFlush(_renderer);
    _copier.Copy(*image, static_cast<int>(box.x), static_cast<int>(box.y), tint);
    ++_copies;
    return true;
}

void SoftwareGeometry::DrawTriangle(const Call& call, const int k[3]) {
    Point corners[3], source[3];
    SDL_Color colors[3];
    bool fits = true;
    for (int c = 0; c < 3; ++c) {
        const SDL_Vertex& v = call.vertices[k[c]];
        fits = fits && ToHalfPixels(v.position.x, corners[c].x) && ToHalfPixels(v.position.y, corners[c].y);
        colors[c] = v.color;
        if (call.image) {
            source[c].x = static_cast<int>(v.tex_coord.x * static_cast<float>(call.image->width));
            source[c].y = static_cast<int>(v.tex_coord.y * static_cast<float>(call.image->height));
        }
    }
    if (fits)
        fits = call.image ? _rasterizer.Blit(*call.image, source, corners, colors, call.blend)
                          : _rasterizer.Fill(corners, colors, call.blend);
    if (!fits) {
        HandTriangle(call, k);
        return;
    }
    ++_own;
}

void SoftwareGeometry::HandTriangle(const Call& call, const int k[3]) {
    const SDL_Vertex single[3] = {call.vertices[k[0]], call.vertices[k[1]], call.vertices[k[2]]};
    // A plain call whose blending SDL had switched on by a rectangle draws its triangles blended.
    const bool switched = !call.texture && call.blend != (call.rendererMode == SDL_BLENDMODE_BLEND);
    if (switched)
        SDL_SetRenderDrawBlendMode(_renderer, call.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(_renderer, call.texture, single, 3, nullptr, 0);
    if (switched)
        SDL_SetRenderDrawBlendMode(_renderer, call.rendererMode);
    SDL_RenderFlush(_renderer);
    ++_handed;
}

void SoftwareGeometry::HandRectangle(const Call& call, const int pair[6], int first) {
    if (call.indices)
        SDL_RenderGeometry(_renderer, call.texture, call.vertices, call.count, pair, 6);
    else
        SDL_RenderGeometry(_renderer, call.texture, call.vertices + first, 6, nullptr, 0);
    SDL_RenderFlush(_renderer);
    _handed += 2;
}
