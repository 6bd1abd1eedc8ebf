/*
 * Paints a hand and a star once each, and rounded boxes once per pixel size and shading. Shapes
 * are signed distances, negative inside, in units of the picture's height; Finger, Fist and Cuff
 * supply the parts of the hand. The two box functions differ by the flag they pass to
 * PaintRoundedBox, which keeps its results in a static map and returns the stored texture when the
 * same key comes again.
 */
#include "content/art/InterfaceArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "content/art/Painter.h"

using engine::Rgba;
using engine::Vec2;

namespace {

constexpr Rgba kSkin{1.0f, 0.86f, 0.72f, 1};
constexpr Rgba kSkinShade{0.93f, 0.74f, 0.6f, 1};
constexpr Rgba kInk{0.22f, 0.13f, 0.09f, 1};
constexpr Rgba kCuff{0.35f, 0.62f, 0.95f, 1};
constexpr float kRim = 0.03f;

float Finger(Vec2 p) {
    // The tip is at 0.865 + 0.085 = 0.95, the height in kHandFingertip; move one and the other
    // must follow, or the hand will point beside its target.
    return Painter::Capsule(p, {0.45f, 0.5f}, {0.45f, 0.865f}, 0.085f);
}

float Fist(Vec2 p) {
    const float palm = Painter::RoundBox(p, {0.52f, 0.35f}, {0.21f, 0.17f}, 0.1f);
    // The three folded fingers, knuckles out to the right.
    const float folded =
        std::min({Painter::Circle(p, {0.61f, 0.47f}, 0.075f), Painter::Circle(p, {0.68f, 0.38f}, 0.07f),
                  Painter::Circle(p, {0.68f, 0.28f}, 0.065f)});
    const float thumb = Painter::Capsule(p, {0.36f, 0.3f}, {0.27f, 0.45f}, 0.07f);
    return std::min({palm, folded, thumb});
}

float Cuff(Vec2 p) {
    return Painter::RoundBox(p, {0.52f, 0.12f}, {0.19f, 0.09f}, 0.03f);
}

} // namespace

const std::shared_ptr<engine::Texture>& InterfaceArt::Hand() {
    static const std::shared_ptr<engine::Texture> picture = [] {
        Painter painter(96, 96);
        // The cuff goes first so the palm overlaps its upper edge. Finger and fist are then filled
        // as one shape, which keeps a rim from running between them.
        painter.FillOutlined(Cuff, kCuff, kInk, kRim);
        painter.FillOutlined([](Vec2 p) { return std::min(Finger(p), Fist(p)); }, kSkin, kInk, kRim);
        // Creases between the folded fingers and a nail on the pointing one.
        painter.Fill(
            [](Vec2 p) {
                return Painter::Capsule(p, {0.58f, 0.42f}, {0.66f, 0.43f}, 0.008f);
            },
            kInk);
        painter.Fill([](Vec2 p) { return Painter::Capsule(p, {0.6f, 0.33f}, {0.68f, 0.33f}, 0.008f); }, kInk);
        painter.Fill(
            [](Vec2 p) {
                return Painter::RoundBox(p, {0.45f, 0.86f}, {0.04f, 0.045f}, 0.03f);
            },
            kSkinShade);
        return painter.Finish("TutorialHand");
    }();
    return picture;
}

const std::shared_ptr<engine::Texture>& InterfaceArt::Star() {
    static const std::shared_ptr<engine::Texture> picture = [] {
        // The outline through the five tips and the five corners between them: distance to its
        // nearest edge, negative inside (by counting crossings).
        auto star = [](Vec2 p) {
            const Vec2 centre{0.5f, 0.48f};
            Vec2 corners[10];
            for (int i = 0; i < 10; ++i) {
                // Starts at 90 degrees, the top tip, and steps by 36; even indices are tips, odd
                // ones the inner corners.
                const float angle = 3.14159265f * (0.5f + 0.2f * static_cast<float>(i));
                const float radius = i % 2 == 0 ? 0.47f : 0.2f;
                corners[i] = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
            }
            float nearest = 1e9f;
            bool inside = false;
            for (int i = 0, j = 9; i < 10; j = i++) {
                const Vec2 a = corners[j], b = corners[i];
                const Vec2 ab = b - a, ap = p - a;
                const float t =
                    std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
                const Vec2 d = ap - ab * t;
                nearest = std::min(nearest, std::sqrt(d.x * d.x + d.y * d.y));
                // Counts the edges crossed by a ray going right from p; an odd number means
                // inside. The first test holds when the edge's ends lie on different sides of p.y,
                // so ab.y is not zero in the division.
                if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ab.x / ab.y)
                    inside = !inside;
            }
            return inside ? -nearest : nearest;
        };
        Painter painter(96, 96);
        painter.FillOutlined(star, {1, 1, 1, 1}, kInk, 0.035f);
        return painter.Finish("Star");
    }();
    return picture;
}

std::shared_ptr<engine::Texture> InterfaceArt::RoundedFace(Vec2 size) {
    return PaintRoundedBox(size, true);
}

std::shared_ptr<engine::Texture> InterfaceArt::RoundedPanel(Vec2 size) {
    return PaintRoundedBox(size, false);
}

std::shared_ptr<engine::Texture> InterfaceArt::PaintRoundedBox(Vec2 size, bool litFromAbove) {
    static std::map<std::tuple<int, int, bool>, std::shared_ptr<engine::Texture>> faces;
    // Sizes are truncated to whole pixels and kept at 8 or more, so widths of 120.2 and 120.9
    // share one picture.
    const int width = std::max(8, static_cast<int>(size.x)), height = std::max(8, static_cast<int>(size.y));
    // A new key inserts a null pointer; face refers to that map entry, so assigning it below fills
    // the cache.
    std::shared_ptr<engine::Texture>& face = faces[{width, height, litFromAbove}];
    if (face)
        return face;
    Painter painter(width, height);
    // The width in units of the height. A box of 200 by 50 has w = 4 and radius 0.12, which is 6
    // pixels; 50 by 200 has w = 0.25 and radius 0.03, again 6 pixels.
    const float w = painter.Width();
    // Corners of a fixed share of the short side, so small buttons and big windows look alike.
    const float radius = 0.12f * std::min(w, 1.0f);
    const std::array<Painter::Area, 2> inside =
        Painter::InsideRoundBox({w * 0.5f, 0.5f}, {w * 0.5f, 0.5f}, radius, painter.PixelSize());
    auto box = [w, radius](Vec2 p) {
        return Painter::RoundBox(p, {w * 0.5f, 0.5f}, {w * 0.5f, 0.5f}, radius);
    };
    if (!litFromAbove) {
        painter.Fill(box, {1, 1, 1, 1}, inside);
        face = painter.Finish("RoundedPanel");
        return face;
    }
    painter.Fill(box, {0.86f, 0.86f, 0.86f, 1}, inside);
    // Lit from above: the upper part a little lighter than the lower.
    const float lit = 0.55f + painter.PixelSize();
    // The second fill has its own edge at y = 0.55, so its full-coverage areas must start a pixel
    // above it to leave that edge blended. litPart skips the rows more than a pixel below, where
    // coverage would be zero.
    const std::array<Painter::Area, 2> insideLit = {inside[0].Above(lit), inside[1].Above(lit)};
    const Painter::Area litPart{{0, 0.55f - painter.PixelSize()}, {w, 1}};
    painter.Fill([box](Vec2 p) { return std::max(box(p), 0.55f - p.y); }, {1, 1, 1, 1}, insideLit, &litPart);
    face = painter.Finish("RoundedFace");
    return face;
}
