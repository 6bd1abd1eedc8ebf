#pragma once
// Paints small pictures in code, layer over layer, from signed distance functions: a shape is
// negative inside, positive outside, in picture units (the picture is 1 high and
// width / height wide, y up like the texture's rows). Edges are smoothed over one pixel, so the
// pictures stay clean when the renderer scales them. Everything is painted once, at start-up.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

class Painter {
public:
    using Shape = std::function<float(engine::Vec2)>;

    // A box in picture units.
    struct Area {
        engine::Vec2 min, max;
        bool Holds(engine::Vec2 p) const {
            return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        }
        // The part of the box at or above height `y`.
        Area Above(float y) const { return {{min.x, std::max(min.y, y)}, max}; }
    };

    Painter(int width, int height);

    // Lays `color` over the picture wherever `shape` is inside.
    void Fill(const Shape& shape, engine::Rgba color);
    // The same, where the caller knows the shape lies at least one pixel inside every one of
    // `solid`'s areas, and (if given) at least one pixel outside `within`: pixels there are
    // covered, or left, without evaluating the shape. A big rounded face is nearly all such
    // pixels, and painting them one by one delayed the game's first frame.
    void Fill(const Shape& shape, engine::Rgba color, std::span<const Area> solid,
              const Area* within = nullptr);
    // Fills the shape in `color` with a rim `rim` units wide in `rimColor` (a drawn outline).
    void FillOutlined(const Shape& shape, engine::Rgba color, engine::Rgba rimColor, float rim);
    // The finished picture.
    std::shared_ptr<engine::Texture> Finish(const char* name) const;

    float Width() const { return static_cast<float>(_width) / static_cast<float>(_height); }

    // --- shapes ---
    static float Circle(engine::Vec2 p, engine::Vec2 centre, float radius);
    // A stroke with round ends from a to b.
    static float Capsule(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, float radius);
    // A box of half extents `half`, its corners rounded by `radius`.
    static float RoundBox(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float radius);
    // Two bands that together cover the parts of that box at least one pixel inside it (all but
    // its corners), for Fill's solid areas.
    static std::array<Area, 2> InsideRoundBox(engine::Vec2 centre, engine::Vec2 half, float radius,
                                              float pixel);
    // The height of one pixel in picture units.
    float PixelSize() const { return 1.0f / static_cast<float>(_height); }
    // A triangle through a, b and c (any winding).
    static float Triangle(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
    // The point `p` turned by `degrees` about `pivot` the other way, i.e. the shape evaluated at
    // the result is the shape turned by `degrees` about `pivot`.
    static engine::Vec2 Turned(engine::Vec2 p, engine::Vec2 pivot, float degrees);

private:
    int _width, _height;
    std::vector<engine::Rgba> _pixels; // straight alpha
};
