#include "feedback/ArmyCountPlace.h"

#include <algorithm>
#include <cmath>

#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "army/Spawner.h"
#include "engine/core/GameTime.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "level/SpawnZone.h"

namespace {

// Half the box a count is drawn in at rest (the pop comes and goes), world units: digits are a
// little over half an em wide and the line is 1.2 em high.
engine::Vec2 HalfBoxOf(const engine::TextLabel& count) {
    const float em = engine::TextLabel::kWorldUnitsPerFontPixel * count.fontSize;
    // A new level's first count is placed before its digits are set: at least one digit.
    const std::size_t digits = std::max<std::size_t>(count.text.size(), 1);
    return {0.28f * em * static_cast<float>(digits), 0.6f * em};
}

} // namespace

engine::Vec3 ArmyCountPlace::Where(const engine::TextLabel& count, engine::Vec3 now, bool fresh) {
    if (!_army || _army->Pooled().Count() == 0)
        return now;
    const Front front = FrontOfArmy();
    const engine::Vec2 half = HalfBoxOf(count);
    if (fresh || _zones.empty())
        FindZones();
    CollectCaves();
    if (fresh) {
        _spot = Spot::Over;
        _overClearFor = _returnSeconds;
    }
    const bool overClear = Clear(CentreOf(Spot::Over, front, half), half, _foresee);
    _overClearFor = overClear ? _overClearFor + Time().deltaTime : 0.0f;
    if (_spot != Spot::Over && overClear && _overClearFor >= _returnSeconds)
        _spot = Spot::Over;
    else if (!Clear(CentreOf(_spot, front, half), half, _foresee))
        _spot = ClearSpotNear(front, half, now.XY());
    const engine::Vec2 at = CentreOf(_spot, front, half);
    return {at.x, at.y, now.z};
}

ArmyCountPlace::Front ArmyCountPlace::FrontOfArmy() const {
    float top = -1e30f;
    for (const GuyController* guy : _army->Pooled())
        top = std::max(top, guy->Node().Position().y);
    Front front{top, 1e30f, -1e30f, 0.0f};
    float sumX = 0.0f;
    int inFront = 0;
    for (const GuyController* guy : _army->Pooled()) {
        const engine::Vec3 p = guy->Node().Position();
        if (p.y < top - _frontDepth)
            continue;
        front.left = std::min(front.left, p.x);
        front.right = std::max(front.right, p.x);
        sumX += p.x;
        ++inFront;
    }
    front.centre = sumX / static_cast<float>(inFront);
    return front;
}

engine::Vec2 ArmyCountPlace::CentreOf(Spot spot, const Front& front, engine::Vec2 half) const {
    // Every spot keeps the whole box behind the foremost soldier: what lies ahead stays open.
    const bool back = spot == Spot::OverBack || spot == Spot::LeftBack || spot == Spot::RightBack;
    const float y = front.top - half.y - _gap - (back ? 2.0f * half.y + _gap : 0.0f);
    switch (spot) {
    case Spot::Left:
    case Spot::LeftBack:
        return {front.left - half.x - _gap, y};
    case Spot::Right:
    case Spot::RightBack:
        return {front.right + half.x + _gap, y};
    default:
        return {front.centre, y};
    }
}

bool ArmyCountPlace::Clear(engine::Vec2 centre, engine::Vec2 half, float foresee) const {
    const engine::Vec2 reach = half + engine::Vec2{foresee, foresee};
    const Box box{centre - reach, centre + reach};
    return std::none_of(_caves.begin(), _caves.end(), [&](const Box& cave) { return cave.Overlaps(box); });
}

void ArmyCountPlace::FindZones() {
    // Every section's recruits, the starting one's too; sections are built before their army
    // stands, so a level's list is whole by its first count.
    _zones.clear();
    if (const engine::Scene* scene = Node().GetScene())
        scene->FindComponents(_zones);
}

void ArmyCountPlace::CollectCaves() {
    _caves.clear();
    const engine::Vec2 margin{_caveMargin + _gap, _caveMargin + _gap};
    for (const SpawnZone* zone : _zones) {
        if (!zone->IsAlive() || !zone->Node().ActiveInHierarchy())
            continue;
        // The cave is where its recruits still wait; one whose recruits have all joined is just
        // more tunnel.
        Box cave{{1e30f, 1e30f}, {-1e30f, -1e30f}};
        bool waiting = false;
        for (const auto& recruit : zone->Node().Children()) {
            if (!recruit->ActiveInHierarchy() || !recruit->GetComponent<Spawner>())
                continue;
            const engine::Vec2 p = recruit->Position().XY();
            cave.min = {std::min(cave.min.x, p.x), std::min(cave.min.y, p.y)};
            cave.max = {std::max(cave.max.x, p.x), std::max(cave.max.y, p.y)};
            waiting = true;
        }
        if (waiting)
            _caves.push_back({cave.min - margin, cave.max + margin});
    }
}

ArmyCountPlace::Spot ArmyCountPlace::ClearSpotNear(const Front& front, engine::Vec2 half,
                                                   engine::Vec2 now) const {
    // Clear with room to spare if it can be, else clear at all; crowded by caves all round, over
    // the army is the least surprise.
    Spot spot = NearestClear(front, half, now, _foresee);
    if (spot == Spot::Count)
        spot = NearestClear(front, half, now, 0.0f);
    return spot == Spot::Count ? Spot::Over : spot;
}

ArmyCountPlace::Spot ArmyCountPlace::NearestClear(const Front& front, engine::Vec2 half, engine::Vec2 now,
                                                  float foresee) const {
    Spot best = Spot::Count;
    float bestDistance = 1e30f;
    for (int i = 0; i < static_cast<int>(Spot::Count); ++i) {
        const Spot spot = static_cast<Spot>(i);
        const engine::Vec2 centre = CentreOf(spot, front, half);
        if (!Clear(centre, half, foresee))
            continue;
        const engine::Vec2 d = centre - now;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = spot;
        }
    }
    return best;
}
