/*
 * Rasterises signed distance shapes into a float colour buffer and converts it to a texture at the
 * end. Fill asks the shape for its distance at pixel middles and blends the colour over what
 * earlier calls left, so call order is stacking order. The static shape functions supply those
 * distances, negative inside and positive outside, in the same units as p.
 */
#include "content/art/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

using engine::Rgba;
using engine::Vec2;

Painter::Painter(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height), Rgba{0, 0, 0, 0}) {}

void Painter::Fill(const Shape& shape, Rgba color) {
    Fill(shape, color, {});
}

void Painter::Fill(const Shape& shape, Rgba color, std::span<const Area> solid, const Area* within) {
    const float pixel = PixelSize();
    // The caller vouches that these areas lie wholly inside the shape: they get full coverage
    // without the shape being called, so an area that sticks out would paint outside it.
    auto isSolid = [solid](Vec2 p) {
        return std::any_of(solid.begin(), solid.end(), [p](const Area& area) { return area.Holds(p); });
    };
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
            if (within && !within->Holds(p))
                continue;
            // Coverage from the distance: a pixel wholly inside counts 1, one on the edge about half.
            const float cover =
                (isSolid(p) ? 1.0f : std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f)) * color.a;
            if (cover <= 0.0f)
                continue;
            Rgba& under = _pixels[static_cast<std::size_t>(y * _width + x)];
            // Colours are stored unmultiplied, so the mix is divided by the new alpha. White at
            // cover 0.5 over an empty pixel gives alpha 0.5 and colour 1, not a darkened 0.5.
            // Cover is above zero here, so alpha is too.
            const float alpha = cover + under.a * (1.0f - cover);
            auto mix = [&](float top, float bottom) {
                return (top * cover + bottom * under.a * (1.0f - cover)) / alpha;
            };
            under = {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), alpha};
        }
    }
}

void Painter::FillOutlined(const Shape& shape, Rgba color, Rgba rimColor, float rim) {
    Fill(shape, rimColor);
    // Adding rim to the distance shrinks the shape by that much: a circle of radius 0.17 with rim
    // 0.05 is coloured out to 0.12, and its outer size stays.
    Fill([&shape, rim](Vec2 p) { return shape(p) + rim; }, color);
}

std::shared_ptr<engine::Texture> Painter::Finish(const char* name) const {
    auto texture = std::make_shared<engine::Texture>(_width, _height);
    texture->name = name;
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Rgba& c = _pixels[static_cast<std::size_t>(y * _width + x)];
            texture->SetPixel(x, y, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
        }
    }
    return texture;
}

float Painter::Circle(Vec2 p, Vec2 centre, float radius) {
    return Vec2::Distance(p, centre) - radius;
}

float Painter::Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 ab = b - a, ap = p - a;
    const float length = ab.SqrMagnitude();
    // length holds the squared length, as the projection needs. With a equal to b, t is 0 and the
    // capsule becomes a circle.
    const float t = length > 0.0f ? std::clamp(Vec2::Dot(ap, ab) / length, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Magnitude() - radius;
}

float Painter::RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    // Measured from a box shrunk by radius on each side, whose distance is then reduced by radius
    // to round the corners; radius must not exceed the smaller half.
    const float qx = std::fabs(p.x - centre.x) - half.x + radius;
    const float qy = std::fabs(p.y - centre.y) - half.y + radius;
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::array<Painter::Area, 2> Painter::InsideRoundBox(Vec2 centre, Vec2 half, float radius, float pixel) {
    // Within a band the distance is the one to the band's long sides; a corner needs its arc.
    const float corner = std::max(radius, pixel);
    return {Area{{centre.x - half.x + pixel, centre.y - half.y + corner},
                 {centre.x + half.x - pixel, centre.y + half.y - corner}},
            Area{{centre.x - half.x + corner, centre.y - half.y + pixel},
                 {centre.x + half.x - corner, centre.y + half.y - pixel}}};
}

float Painter::Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Distance to the nearest side; negative when p lies on the inner side of all three.
    auto side = [&p](Vec2 from, Vec2 to) {
        const Vec2 edge = to - from, toP = p - from;
        // Divides by the side's squared length, so the three corners must differ.
        const float t = std::clamp(Vec2::Dot(toP, edge) / edge.SqrMagnitude(), 0.0f, 1.0f);
        return std::pair{(toP - edge * t).Magnitude(), edge.x * toP.y - edge.y * toP.x};
    };
    const auto [d0, s0] = side(a, b);
    const auto [d1, s1] = side(b, c);
    const auto [d2, s2] = side(c, a);
    // Both signs are accepted, so the corners may be given in either direction.
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    const float distance = std::min({d0, d1, d2});
    return inside ? -distance : distance;
}

Vec2 Painter::Turned(Vec2 p, Vec2 pivot, float degrees) {
    // The sample point turns backwards so that a shape measured at it appears turned forwards: at
    // 90 degrees the point above the pivot reads what lies to its right, a counter-clockwise turn.
    const float radians = -degrees * engine::kDeg2Rad;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}
