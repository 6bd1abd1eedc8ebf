/*
 * Composes the icon in layers from signed distances, which are negative inside a shape. Paint lays
 * down sky, soil, grass, tunnel, flag and soldiers in that order, and later fills cover earlier
 * ones. Points pass through Inward before the picture's parts are measured; the tile is measured
 * directly, because it is the outline of the whole icon and must not shrink.
 */
#include "content/art/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "content/art/InterfacePalette.h"
#include "content/art/Painter.h"

using engine::Rgba;
using engine::Vec2;

namespace {

constexpr Rgba kSky{0.5f, 0.76f, 0.93f, 1};
constexpr Rgba kSoil{0.62f, 0.4f, 0.22f, 1};
constexpr Rgba kSoilDark{0.42f, 0.26f, 0.13f, 1};
constexpr Rgba kGrass{0.36f, 0.7f, 0.28f, 1};
constexpr Rgba kSoldier{0.2f, 0.45f, 0.85f, 1};
constexpr Rgba kFlag{0.86f, 0.2f, 0.16f, 1};
// The ink and the gold are the interface's, so the icon looks like the game's own screens.
constexpr Rgba kInk = InterfacePalette::kInk;
constexpr Rgba kGold = InterfacePalette::kStarEarned;

// The tunnel's middle line, from the left edge down and across to the right.
Vec2 TunnelPoint(float t) {
    return {0.08f + 0.84f * t, 0.5f - 0.14f * std::sin(t * 3.1f)};
}

float Tunnel(Vec2 p) {
    float nearest = 1e9f;
    constexpr int kSteps = 12;
    // Neighbouring capsules share an end point, so their union follows the curve without gaps.
    for (int i = 0; i < kSteps; ++i)
        nearest = std::min(nearest, Painter::Capsule(p, TunnelPoint(static_cast<float>(i) / kSteps),
                                                     TunnelPoint(static_cast<float>(i + 1) / kSteps), 0.1f));
    return nearest;
}

// `inset` shrinks the picture toward its middle (a maskable icon's safe circle).
Vec2 Inward(Vec2 p, float inset) {
    // Dividing moves the sampled point outward, which makes the picture smaller: with inset 0.72,
    // p.x = 0.86 samples 1.0. Distances measured there are 1/inset too large, so callers multiply
    // by inset to keep edges and rims at their true width.
    return {(p.x - 0.5f) / inset + 0.5f, (p.y - 0.5f) / inset + 0.5f};
}

} // namespace

std::shared_ptr<engine::Texture> AppIcon::Paint(int size, bool maskable) {
    Painter painter(size, size);
    const float inset = maskable ? 0.72f : 1.0f;
    const float corner = maskable ? 0.0f : 0.2f;
    auto tile = [corner](Vec2 p) { return Painter::RoundBox(p, {0.5f, 0.5f}, {0.5f, 0.5f}, corner); };
    painter.Fill(tile, kSky);
    auto surface = [=](Vec2 p) {
        const Vec2 q = Inward(p, inset);
        return (q.y - 0.72f - 0.02f * std::sin(q.x * 9.0f)) * inset;
    };
    // max intersects two shapes, here keeping the soil inside the tile's rounded corners.
    painter.Fill([=](Vec2 p) { return std::max(tile(p), surface(p)); }, kSoil);
    painter.Fill([=](Vec2 p) { return std::max(tile(p), std::abs(surface(p)) - 0.03f); }, kGrass);
    painter.FillOutlined([=](Vec2 p) { return std::max(tile(p), Tunnel(Inward(p, inset)) * inset); }, kSky,
                         kSoilDark, 0.02f);
    // The flag at the tunnel's far end.
    painter.Fill(
        [=](Vec2 p) {
            return Painter::Capsule(Inward(p, inset), {0.8f, 0.6f}, {0.8f, 0.9f}, 0.018f) * inset;
        },
        kInk);
    painter.FillOutlined(
        [=](Vec2 p) {
            return Painter::Triangle(Inward(p, inset), {0.81f, 0.9f}, {0.81f, 0.74f}, {0.98f, 0.82f}) * inset;
        },
        kFlag, kInk, 0.012f);
    // Soldiers marching along the tunnel.
    for (const float t : {0.12f, 0.28f, 0.44f, 0.6f}) {
        const Vec2 at = TunnelPoint(t);
        painter.FillOutlined([=](Vec2 p) { return Painter::Circle(Inward(p, inset), at, 0.065f) * inset; },
                             kSoldier, kInk, 0.018f);
        painter.Fill(
            [=](Vec2 p) {
                return Painter::Circle(Inward(p, inset), {at.x + 0.02f, at.y + 0.02f}, 0.02f) * inset;
            },
            kGold);
    }
    return painter.Finish(maskable ? "AppIconMaskable" : "AppIcon");
}
