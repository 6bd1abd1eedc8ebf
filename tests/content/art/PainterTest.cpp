// The painter's solid areas: a fill that skips the shape inside them must paint exactly what the
// shape alone paints, and skip most of a big face's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "content/art/Painter.h"

namespace {

struct Face {
    int width, height;
    float radius; // in picture units (the picture is 1 high)
};

// A rounded face as the interface paints it: the box, then its lit upper part.
std::shared_ptr<engine::Texture> PaintFace(const Face& face, bool useSolidAreas, int* shapeCalls = nullptr) {
    Painter painter(face.width, face.height);
    const float w = painter.Width();
    const engine::Vec2 centre{w * 0.5f, 0.5f};
    auto box = [&](engine::Vec2 p) {
        if (shapeCalls)
            ++*shapeCalls;
        return Painter::RoundBox(p, centre, centre, face.radius);
    };
    auto lit = [&](engine::Vec2 p) { return std::max(box(p), 0.55f - p.y); };
    std::array<Painter::Area, 2> inside =
        Painter::InsideRoundBox(centre, centre, face.radius, painter.PixelSize());
    const float litFrom = 0.55f + painter.PixelSize();
    std::array<Painter::Area, 2> insideLit = {inside[0].Above(litFrom), inside[1].Above(litFrom)};
    if (!useSolidAreas)
        inside = insideLit = {};
    painter.Fill(box, {0.86f, 0.86f, 0.86f, 1},
                 useSolidAreas ? std::span<const Painter::Area>(inside) : std::span<const Painter::Area>());
    const Painter::Area litPart{{0, 0.55f - painter.PixelSize()}, {w, 1}};
    painter.Fill(lit, {1, 0.5f, 0.25f, 0.8f},
                 useSolidAreas ? std::span<const Painter::Area>(insideLit) : std::span<const Painter::Area>(),
                 useSolidAreas ? &litPart : nullptr);
    return painter.Finish("face");
}

} // namespace

TEST(Painter, SolidAreasOfARoundedBoxPaintWhatTheShapeAlonePaints) {
    // Small and big, wide and tall, corners wider than a pixel, about a pixel and narrower.
    const Face faces[] = {{8, 8, 0.12f},    {9, 7, 0.05f},     {125, 120, 0.12f}, {360, 64, 0.12f},
                          {64, 360, 0.02f}, {600, 540, 0.12f}, {33, 31, 0.5f},    {40, 40, 0.0f}};
    for (const Face& face : faces) {
        SCOPED_TRACE(testing::Message() << face.width << "x" << face.height << " radius " << face.radius);
        const auto plain = PaintFace(face, false);
        const auto fast = PaintFace(face, true);
        ASSERT_EQ(plain->pixels.size(), fast->pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < plain->pixels.size(); ++i) {
            const engine::Rgba32 a = plain->pixels[i], b = fast->pixels[i];
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(Painter, SolidAreasSpareNearlyEveryPixelOfABigFace) {
    int calls = 0;
    PaintFace({640, 630, 0.12f}, true, &calls);
    const int pixels = 640 * 630;
    EXPECT_LT(calls, pixels * 2 / 10) << "two fills would ask the shape " << 2 * pixels << " times";
}
