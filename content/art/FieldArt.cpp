/*
 * Paints seven pictures from signed distance shapes and keeps them for the life of the program. A
 * Paint function creates its own Painter, lays fills from back to front and returns the finished
 * texture; the public getters call it once through a function-local static. Coordinates start at
 * the bottom-left, with the height as 1 and the width as the aspect ratio. Within a shape,
 * std::min joins parts and std::max cuts one by another, and FillOutlined takes its rim from
 * inside the shape.
 */
#include "content/art/FieldArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/art/Painter.h"

using engine::Rgba;
using engine::Vec2;

namespace {

constexpr Rgba kWood{0.82f, 0.6f, 0.34f, 1};
constexpr Rgba kWoodLight{0.9f, 0.7f, 0.42f, 1};
constexpr Rgba kWoodDark{0.45f, 0.28f, 0.14f, 1};
constexpr Rgba kInk{0.2f, 0.12f, 0.07f, 1};

Rgba Grey(float light) {
    return {light, light, light, 1};
}

std::shared_ptr<engine::Texture> PaintSign() {
    Painter painter(64, 64);
    painter.FillOutlined(
        [](Vec2 p) {
            return Painter::RoundBox(p, {0.5f, 0.22f}, {0.055f, 0.22f}, 0.02f);
        },
        kWoodDark, kInk, 0.025f);
    // The board spans y from 0.32 to 0.92 and is painted after the post, so it hides the post's
    // top at 0.44.
    auto board = [](Vec2 p) { return Painter::RoundBox(p, {0.5f, 0.62f}, {0.44f, 0.3f}, 0.07f); };
    painter.FillOutlined(board, kWood, kInk, 0.035f);
    painter.Fill(
        [](Vec2 p) {
            return Painter::RoundBox(p, {0.5f, 0.78f}, {0.36f, 0.05f}, 0.03f);
        },
        kWoodLight);
    // Both strokes form one shape, so the rim runs round the whole tick; outlined separately, the
    // second stroke's rim would cut across the first at the corner.
    auto tick = [](Vec2 p) {
        return std::min(Painter::Capsule(p, {0.28f, 0.63f}, {0.44f, 0.47f}, 0.065f),
                        Painter::Capsule(p, {0.44f, 0.47f}, {0.73f, 0.8f}, 0.065f));
    };
    painter.FillOutlined(tick, {0.25f, 0.78f, 0.3f, 1}, {0.08f, 0.3f, 0.1f, 1}, 0.025f);
    return painter.Finish("ClearedSign");
}

std::shared_ptr<engine::Texture> PaintFlag() {
    Painter painter(96, 64);
    constexpr float kPoleX = 0.09f;
    // Zero at the pole, so the cloth stays attached there while its top and bottom edges swing
    // together by up to 0.05.
    auto wave = [](float x) { return 0.05f * std::sin((x - kPoleX) * 5.5f); };
    auto banner = [wave](Vec2 p) {
        const float bottom = 0.4f + wave(p.x), top = 0.92f + wave(p.x);
        return std::max({bottom - p.y, p.y - top, kPoleX - p.x, p.x - 1.42f});
    };
    painter.FillOutlined(banner, {0.86f, 0.16f, 0.14f, 1}, {0.35f, 0.04f, 0.04f, 1}, 0.025f);
    // 0.66 is halfway between the edges at 0.4 and 0.92; adding the wave at the same x, about
    // -0.026, keeps the emblem centred on the cloth.
    const Vec2 emblem{0.76f, 0.66f + wave(0.76f)};
    painter.Fill([emblem](Vec2 p) { return Painter::Circle(p, emblem, 0.15f); }, {1.0f, 0.8f, 0.2f, 1});
    painter.Fill([emblem](Vec2 p) { return Painter::Circle(p, emblem, 0.08f); }, {0.86f, 0.16f, 0.14f, 1});
    painter.FillOutlined(
        [](Vec2 p) {
            return Painter::Capsule(p, {kPoleX, 0.02f}, {kPoleX, 0.93f}, 0.028f);
        },
        {0.55f, 0.55f, 0.6f, 1}, {0.15f, 0.15f, 0.18f, 1}, 0.015f);
    painter.Fill([](Vec2 p) { return Painter::Circle(p, {kPoleX, 0.95f}, 0.045f); }, {1.0f, 0.8f, 0.2f, 1});
    return painter.Finish("FinalFlag");
}

std::shared_ptr<engine::Texture> PaintTuft() {
    // A triangular blade: rootX is the middle of its base, halfWidth half the base and light its
    // grey. The array's order is the painting order, so later blades cover earlier ones.
    struct Blade {
        float rootX, tipX, tipY, halfWidth, light;
    };
    // Back blades darker, front ones lighter; uneven lengths and leans so no two tufts look
    // alike once the renderer turns and sizes each copy.
    static constexpr Blade kBlades[] = {{0.38f, 0.18f, 0.86f, 0.06f, 0.7f},
                                        {0.6f, 0.82f, 0.8f, 0.06f, 0.7f},
                                        {0.47f, 0.42f, 0.98f, 0.07f, 0.85f},
                                        {0.55f, 0.66f, 0.9f, 0.065f, 1.0f},
                                        {0.42f, 0.3f, 0.72f, 0.06f, 1.0f}};
    Painter painter(32, 32);
    for (const Blade& b : kBlades) {
        auto blade = [b](Vec2 p) {
            constexpr float kRootY = 0.44f;
            return Painter::Triangle(p, {b.rootX - b.halfWidth, kRootY}, {b.rootX + b.halfWidth, kRootY},
                                     {b.tipX, b.tipY});
        };
        painter.Fill(blade, Grey(b.light));
    }
    return painter.Finish("GrassTuft");
}

std::shared_ptr<engine::Texture> PaintBridge() {
    constexpr int kBoards = 5;
    constexpr float kWidth = FieldArt::kBridgeAspect;
    constexpr float kRailX = 0.12f;
    Painter painter(192, 48);
    for (int i = 0; i < kBoards; ++i) {
        const float y = (static_cast<float>(i) + 0.5f) / kBoards;
        const Rgba wood = i % 2 == 0 ? kWood : kWoodLight;
        // A board is 0.16 high in a slot of 0.2, which leaves a transparent gap of 0.04 to the
        // next. Its ends stop 0.1 short of the picture's sides, under the rails painted later.
        const Vec2 half{kWidth * 0.5f - 0.1f, 0.5f / kBoards - 0.02f};
        painter.FillOutlined(
            [y, half](Vec2 p) {
                return Painter::RoundBox(p, {kWidth * 0.5f, y}, half, 0.03f);
            },
            wood, kInk, 0.02f);
        for (const float x : {0.35f, kWidth - 0.35f})
            painter.Fill([x, y](Vec2 p) { return Painter::Circle(p, {x, y}, 0.025f); }, kInk);
    }
    for (const float x : {kRailX, kWidth - kRailX}) {
        painter.FillOutlined(
            [x](Vec2 p) {
                return Painter::RoundBox(p, {x, 0.5f}, {0.07f, 0.5f}, 0.04f);
            },
            kWoodDark, kInk, 0.02f);
        for (const float y : {0.12f, 0.88f})
            painter.FillOutlined(
                [x, y](Vec2 p) {
                    return Painter::Circle(p, {x, y}, 0.1f);
                },
                kWoodDark, kInk, 0.02f);
    }
    return painter.Finish("Bridge");
}

// An enemy soldier in the same view as the player's, standing, head at the top: a helmet with a
// crest, a round shield on one arm and a spear held low in the other hand, its head pointing down
// at the army that comes from below, so two armies meet face to face.
std::shared_ptr<engine::Texture> PaintEnemy() {
    constexpr float kRim = 0.045f;
    const Rgba rim = Grey(0.3f);
    Painter painter(48, 48);
    // The spear behind the hand that holds it: shaft up over the shoulder, head down by the feet.
    painter.FillOutlined(
        [](Vec2 p) {
            return Painter::Capsule(p, {0.8f, 0.92f}, {0.8f, 0.2f}, 0.028f);
        },
        Grey(0.55f), rim, 0.02f);
    painter.FillOutlined(
        [](Vec2 p) {
            return Painter::Triangle(p, {0.72f, 0.22f}, {0.88f, 0.22f}, {0.8f, 0.02f});
        },
        Grey(1.0f), rim, 0.025f);
    auto body = [](Vec2 p) {
        // Folds the left half onto the right, so one arm and one leg written for x above 0.5
        // appear on both sides. The trunk uses p itself because it is symmetrical already.
        const Vec2 side{0.5f + std::fabs(p.x - 0.5f), p.y};
        return std::min({Painter::RoundBox(p, {0.5f, 0.47f}, {0.16f, 0.15f}, 0.07f),
                         Painter::Capsule(side, {0.63f, 0.57f}, {0.79f, 0.44f}, 0.07f),
                         Painter::Capsule(side, {0.57f, 0.36f}, {0.61f, 0.09f}, 0.08f)});
    };
    painter.FillOutlined(body, Grey(1.0f), rim, kRim);
    painter.FillOutlined(
        [](Vec2 p) {
            return Painter::Circle(p, {0.5f, 0.78f}, 0.16f);
        },
        Grey(1.0f), rim, kRim);
    // The helmet over the head, darker, with its crest standing up.
    painter.FillOutlined(
        [](Vec2 p) {
            // Intersects the circle with everything above y = 0.79, so the upper cap is darkened
            // and the face below stays white.
            return std::max(Painter::Circle(p, {0.5f, 0.8f}, 0.17f), 0.79f - p.y);
        },
        Grey(0.5f), rim, 0.035f);
    painter.Fill(
        [](Vec2 p) {
            return Painter::Capsule(p, {0.4f, 0.98f}, {0.6f, 0.98f}, 0.035f);
        },
        Grey(0.8f));
    // The shield on the other arm, in front of the body.
    painter.FillOutlined(
        [](Vec2 p) {
            return Painter::Circle(p, {0.25f, 0.45f}, 0.15f);
        },
        Grey(0.75f), rim, 0.04f);
    painter.Fill([](Vec2 p) { return Painter::Circle(p, {0.25f, 0.45f}, 0.045f); }, Grey(1.0f));
    return painter.Finish("EnemySoldier");
}

// A little soldier standing up, head at the top: the figure turns so its head leads the way. Arms
// and legs are mirrored; a darker rim round body and head keeps neighbours in a crowd apart.
std::shared_ptr<engine::Texture> PaintSoldier() {
    // This is 1.6 pixels on the 32-pixel canvas. The rim comes out of the figure's own width, so a
    // leg of radius 0.08 keeps a light core of radius 0.03.
    constexpr float kRim = 0.05f;
    Painter painter(32, 32);
    auto body = [](Vec2 p) {
        const Vec2 side{0.5f + std::fabs(p.x - 0.5f), p.y};
        return std::min({Painter::RoundBox(p, {0.5f, 0.47f}, {0.16f, 0.15f}, 0.07f),
                         Painter::Capsule(side, {0.63f, 0.57f}, {0.81f, 0.36f}, 0.07f),
                         Painter::Capsule(side, {0.57f, 0.36f}, {0.61f, 0.09f}, 0.08f)});
    };
    painter.FillOutlined(body, Grey(1), Grey(0.5f), kRim);
    painter.FillOutlined(
        [](Vec2 p) {
            return Painter::Circle(p, {0.5f, 0.79f}, 0.17f);
        },
        Grey(1), Grey(0.5f), kRim);
    return painter.Finish("GuyFigure");
}

// An irregular blob with a few drops thrown off it, lighter toward its middle: rings a step
// lighter each, over a 12th of the picture from the rim in.
std::shared_ptr<engine::Texture> PaintSplat() {
    auto splat = [](Vec2 p) {
        const Vec2 fromCentre = p - Vec2{0.5f, 0.5f};
        const float angle = std::atan2(fromCentre.y, fromCentre.x);
        // Whole multiples of the angle make the outline meet itself where atan2 jumps from pi to
        // -pi; a fractional one would leave a step there. The waves add up to at most 0.105, so
        // the reach stays between 0.195 and 0.405.
        const float reach = 0.3f + 0.05f * std::sin(3.0f * angle + 0.7f) +
                            0.035f * std::sin(5.0f * angle + 2.1f) + 0.02f * std::sin(9.0f * angle);
        float distance = fromCentre.Magnitude() - reach;
        const std::pair<Vec2, float> drops[] = {{{0.13f, 0.70f}, 0.055f},
                                                {{0.86f, 0.24f}, 0.06f},
                                                {{0.82f, 0.84f}, 0.035f},
                                                {{0.2f, 0.16f}, 0.045f}};
        for (const auto& [centre, radius] : drops)
            distance = std::min(distance, Painter::Circle(p, centre, radius));
        return distance;
    };
    constexpr int kRings = 4;
    Painter painter(32, 32);
    for (int ring = 0; ring <= kRings; ++ring) {
        // Five fills run from inset 0 and grey 0.75 to inset 1/12 and grey 1. Each covers the
        // inner part of the one before, so the order must go from the rim inward. The drops have
        // radii of at most 0.06, below the last inset of about 0.083, and so never reach full
        // white.
        const float inset = static_cast<float>(ring) / (12.0f * kRings);
        painter.Fill([&splat, inset](Vec2 p) { return splat(p) + inset; },
                     Grey(0.75f + 0.25f * static_cast<float>(ring) / kRings));
    }
    return painter.Finish("BloodSplat");
}

} // namespace

// The first call paints and later calls return the same pointer, so a change to the texture would
// show for every holder. The language runs the initialisation once even if several threads call
// together.
const std::shared_ptr<engine::Texture>& FieldArt::Soldier() {
    static const std::shared_ptr<engine::Texture> picture = PaintSoldier();
    return picture;
}

const std::shared_ptr<engine::Texture>& FieldArt::Splat() {
    static const std::shared_ptr<engine::Texture> picture = PaintSplat();
    return picture;
}

const std::shared_ptr<engine::Texture>& FieldArt::ClearedSign() {
    static const std::shared_ptr<engine::Texture> picture = PaintSign();
    return picture;
}

// The canvas of 96 by 64 gives the ratio in kFlagAspect; a sprite of another ratio would stretch
// the picture.
const std::shared_ptr<engine::Texture>& FieldArt::Flag() {
    static const std::shared_ptr<engine::Texture> picture = PaintFlag();
    return picture;
}

const std::shared_ptr<engine::Texture>& FieldArt::GrassTuft() {
    static const std::shared_ptr<engine::Texture> picture = PaintTuft();
    return picture;
}

// kBridgeAspect is also the width PaintBridge draws in, so changing it means changing the 192 by
// 48 canvas with it.
const std::shared_ptr<engine::Texture>& FieldArt::Bridge() {
    static const std::shared_ptr<engine::Texture> picture = PaintBridge();
    return picture;
}

const std::shared_ptr<engine::Texture>& FieldArt::EnemySoldier() {
    static const std::shared_ptr<engine::Texture> picture = PaintEnemy();
    return picture;
}
