/*
 * Turns a frame's camera-space triangles and quads into screen triangles and draws them back to
 * front. Each Add call ends in AddPolygon, which clips, projects, culls and splits the shape,
 * storing one item and three vertices per triangle. Sort then orders the items by a packed key and
 * copies their vertices into runs, and Submit draws those runs. The calls must come in the order
 * Begin, adds, Sort, Submit: Submit reads just what Sort last built, so triangles added after Sort
 * stay undrawn.
 */
#include "app/desktop/DepthSortedGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/desktop/SoftwareGeometry.h"

namespace {

SDL_Color LerpColor(SDL_Color a, SDL_Color b, float t) {
    auto channel = [t](Uint8 x, Uint8 y) {
        // The added half rounds to nearest, since the cast truncates: from 10 to 20 at t = 0.25
        // gives 12.5 + 0.5 = 13. With t between 0 and 1 the result stays within 0 to 255.
        return static_cast<Uint8>(static_cast<float>(x) +
                                  (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// A float's bits as an unsigned number that grows as the float shrinks (minus zero taken as zero).
std::uint32_t FarFirst(float depth) {
    if (depth == 0.0f)
        depth = 0.0f;
    std::uint32_t bits;
    std::memcpy(&bits, &depth, sizeof bits);
    // Bits of positive floats already grow with their value, so setting the top bit lifts them
    // above the negatives, whose bits are inverted because they grow the other way. For example
    // 1.0 (0x3F800000) ends as 0x407FFFFF and 2.0 (0x40000000) as 0x3FFFFFFF, so the farther one
    // sorts first.
    const std::uint32_t ascending = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return ~ascending;
}

ViewVertex Lerp(const ViewVertex& a, const ViewVertex& b, float t) {
    return {engine::Vec3::Lerp(a.view, b.view, t),
            LerpColor(a.color, b.color, t),
            {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
}

} // namespace

void DepthSortedGeometry::Begin(const CameraView& view) {
    _view = view;
    _vertices.clear();
    _items.clear();
    _sorted.clear();
    _runs.clear();
}

void DepthSortedGeometry::AddTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                                      const UploadedTexture& texture, bool blend) {
    const ViewVertex corners[3] = {a, b, c};
    AddPolygon(corners, 3, (a.view.z + b.view.z + c.view.z) * (1.0f / 3.0f), texture, blend);
}

void DepthSortedGeometry::AddQuad(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                                  const ViewVertex& d, const UploadedTexture& texture, bool blend) {
    AddQuadAt((a.view.z + b.view.z + c.view.z + d.view.z) * 0.25f, a, b, c, d, texture, blend);
}

void DepthSortedGeometry::AddQuadAt(float depth, const ViewVertex& a, const ViewVertex& b,
                                    const ViewVertex& c, const ViewVertex& d, const UploadedTexture& texture,
                                    bool blend) {
    const ViewVertex corners[4] = {a, b, c, d};
    AddPolygon(corners, 4, depth, texture, blend);
}

void DepthSortedGeometry::AddPolygon(const ViewVertex* corners, int count, float depth,
                                     const UploadedTexture& texture, bool blend) {
    // Room for a quad's four corners plus the one a cut can add: a plane crosses a flat convex
    // outline at most twice.
    ViewVertex clipped[5];
    const int kept = ClipToNearPlane(corners, count, clipped);
    if (kept < 3)
        return;
    SDL_Vertex projected[5];
    for (int i = 0; i < kept; ++i)
        projected[i] = Project(clipped[i]);
    if (OffTarget(projected, kept))
        return;
    // A fan from the first corner: the polygon is convex (a triangle or quad cut by one plane).
    for (int i = 1; i + 1 < kept; ++i) {
        // Pieces of one polygon share its depth and take consecutive order numbers, so no other
        // triangle sorts between them. The order is also the item's index in _items, which Sort
        // relies on.
        _items.push_back({depth, static_cast<std::uint32_t>(_items.size()),
                          static_cast<std::uint32_t>(_vertices.size()), texture, blend});
        _vertices.push_back(projected[0]);
        _vertices.push_back(projected[i]);
        _vertices.push_back(projected[i + 1]);
    }
}

int DepthSortedGeometry::ClipToNearPlane(const ViewVertex* in, int count, ViewVertex* out) const {
    const float nearZ = _view.NearClip();
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const ViewVertex& a = in[i];
        const ViewVertex& b = in[(i + 1) % count];
        const bool aInside = a.view.z >= nearZ;
        const bool bInside = b.view.z >= nearZ;
        if (aInside)
            out[kept++] = a;
        // One corner is inside and the other is not, so their depths differ and the division is
        // never by zero. With the near plane at 1, a at 0.5 and b at 2.5, t is 0.25.
        if (aInside != bInside)
            out[kept++] = Lerp(a, b, (nearZ - a.view.z) / (b.view.z - a.view.z));
    }
    return kept;
}

SDL_Vertex DepthSortedGeometry::Project(const ViewVertex& v) const {
    SDL_FPoint at{_view.PixelX(v.view), _view.PixelY(v.view)};
    if (_wholePixels)
        at = {std::round(at.x), std::round(at.y)};
    return {at, v.color, v.uv};
}

bool DepthSortedGeometry::OffTarget(const SDL_Vertex* corners, int count) const {
    const float width = static_cast<float>(_view.Width());
    const float height = static_cast<float>(_view.Height());
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint p = corners[i].position;
        left = left && p.x < 0.0f;
        right = right && p.x > width;
        above = above && p.y < 0.0f;
        below = below && p.y > height;
    }
    // True only when all corners lie beyond the same edge; a large polygon with corners past
    // different edges may still cover the target, so it is kept.
    return left || right || above || below;
}

void DepthSortedGeometry::Sort() {
    // Far to near, then in the order added: one 64-bit key per triangle, sorted as plain numbers
    // (cheaper than moving whole items), the depth's bits turned so that larger depths come first.
    _order.clear();
    for (const Item& item : _items)
        _order.push_back(std::uint64_t{FarFirst(item.depth)} << 32 | item.order);
    std::sort(_order.begin(), _order.end());
    _sorted.clear();
    _runs.clear();
    for (const std::uint64_t key : _order) {
        // The cast keeps the key's low 32 bits, the item's index.
        const Item& item = _items[static_cast<std::uint32_t>(key)];
        // Only neighbours in drawing order share a run; joining triangles across a different
        // texture or blend would break the far-to-near order.
        if (_runs.empty() || _runs.back().texture.texture != item.texture.texture ||
            _runs.back().blend != item.blend)
            _runs.push_back({_sorted.size(), 0, item.texture, item.blend});
        _runs.back().count += 3;
        _sorted.insert(_sorted.end(), _vertices.begin() + item.firstVertex,
                       _vertices.begin() + item.firstVertex + 3);
    }
}

void DepthSortedGeometry::Submit(SDL_Renderer* renderer, SoftwareGeometry* software) const {
    for (const Run& run : _runs) {
        // A texture draws with its own blend mode, plain colour with the renderer's.
        const SDL_BlendMode mode = run.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        SDL_Texture* texture = run.texture.texture;
        if (texture)
            SDL_SetTextureBlendMode(texture, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer, mode);
        if (kDirectRasterising && software)
            software->Draw(texture, run.texture.image, _sorted.data() + run.first, run.count, nullptr, 0);
        else
            SDL_RenderGeometry(renderer, texture, _sorted.data() + run.first, run.count, nullptr, 0);
    }
}
