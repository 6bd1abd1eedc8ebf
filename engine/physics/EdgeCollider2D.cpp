/*
 * Holds the points of a chain and describes them to the physics on demand. The setters choose a
 * form and its ghosts, then go through Assign, which stores a cleaned copy and announces the
 * change. BuildShapes later hands that copy to the builder, which cleans it again after the node's
 * transform, because scaling can bring points closer together.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/b2_common.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/scene/SceneNode.h"

namespace engine {

namespace {
// Squared, so that it compares with SqrMagnitude without a square root.
constexpr float kMinDistanceSquared = b2_linearSlop * b2_linearSlop;
}

void EdgeCollider2D::SetPoints(const std::vector<Vec2>& points) {
    _ghostPrev.reset();
    _ghostNext.reset();
    Assign(points.data(), points.size(), Form::TwoSided);
}

void EdgeCollider2D::SetPoints(const Vec2* points, std::size_t count, std::optional<Vec2> ghostPrev,
                               std::optional<Vec2> ghostNext) {
    _ghostPrev = CheckedGhost(ghostPrev);
    _ghostNext = CheckedGhost(ghostNext);
    Assign(points, count, Form::OneSided);
}

void EdgeCollider2D::SetLoop(const Vec2* points, std::size_t count) {
    _ghostPrev.reset();
    _ghostNext.reset();
    Assign(points, count, Form::Loop);
}

std::optional<Vec2> EdgeCollider2D::CheckedGhost(std::optional<Vec2> ghost) const {
    if (ghost && !ghost->IsFinite()) {
        Log::Warning("EdgeCollider2D: ignored a ghost vertex that is not a number", this);
        return std::nullopt;
    }
    return ghost;
}

void EdgeCollider2D::Assign(const Vec2* points, std::size_t count, Form form) {
    // Clearing _points below would destroy the input while it is being read, as in
    // SetLoop(c.Points().data(), c.PointCount()). The copy lies in other storage, so the second
    // call passes this test.
    if (count > 0 && points >= _points.data() && points < _points.data() + _points.size()) {
        const std::vector<Vec2> copy(points, points + count); // the caller passed our own points
        Assign(copy.data(), copy.size(), form);
        return;
    }
    _form = form;
    _points.clear();
    std::size_t notNumbers = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 p = points[i];
        if (!p.IsFinite()) {
            ++notNumbers;
            continue;
        }
        // The distance runs from the last point kept, not the last one given. With a slop of
        // 0.005, points at x = 0, 0.004 and 0.008 keep the first and the third.
        if (!_points.empty() && (p - _points.back()).SqrMagnitude() <= kMinDistanceSquared)
            continue;
        _points.push_back(p);
    }
    // A loop closes itself, so a last point that repeats the first is taken off: a square given as
    // five points keeps four.
    if (form == Form::Loop)
        while (_points.size() > 1 && (_points.back() - _points.front()).SqrMagnitude() <= kMinDistanceSquared)
            _points.pop_back();
    if (notNumbers > 0)
        Log::Warning("EdgeCollider2D: dropped " + std::to_string(notNumbers) +
                         " point(s) that are not a number",
                     this);
    const std::size_t needed = form == Form::Loop ? 3 : 2;
    if (count > 0 && _points.size() < needed)
        Log::Warning("EdgeCollider2D: " + std::to_string(_points.size()) +
                         " distinct point(s) are too few for " + (form == Form::Loop ? "a loop" : "a chain") +
                         "; no shape",
                     this);
    // Called for too few points as well, since the earlier shape has to go even when no new one
    // replaces it.
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(FixtureBuilder& builder) const {
    const std::size_t needed = _form == Form::Loop ? 3 : 2;
    if (_points.size() < needed)
        return; // already reported when the points were set
    switch (_form) {
    case Form::TwoSided:
        builder.AddChain(_points.data(), _points.size(), nullptr, nullptr, true);
        break;
    case Form::OneSided:
        builder.AddChain(_points.data(), _points.size(), _ghostPrev ? &*_ghostPrev : nullptr,
                         _ghostNext ? &*_ghostNext : nullptr, false);
        break;
    case Form::Loop:
        builder.AddLoop(_points.data(), _points.size());
        break;
    }
}

} // namespace engine
