#include "app/headless/AutoFinger.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "army/BattleZone.h"
#include "army/GuyPool.h"
#include "army/Spawner.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneNode.h"
#include "level/Section.h"

using engine::Vec2;

bool AutoFinger::NextTouch(engine::Touch& out) {
    Vec2 front;
    if (!_sources.camera || !FindFront(front)) {
        _stroking = false;
        return _tracker.Update(false, _lastPixel, out);
    }
    bool down = false;
    if (_stroking) {
        down = true;
        // A finger cannot leave the screen: a stroke whose head goes past its edge ends there,
        // and the next starts from where the army has got to once the camera has caught up.
        if (Advance() || !OnScreen(ToPixel(_head))) {
            _stroking = false;
            _rest = kRestFrames;
        }
    } else if (_rest > 0) {
        --_rest;
    } else if (ChooseGoal(front, _goal)) {
        _head = front;
        _stroking = true;
        down = true;
    }
    if (down)
        _lastPixel = ToPixel(_head);
    return _tracker.Update(down, _lastPixel, out);
}

// The kFrontRank-th highest soldier, so that one soldier knocked ahead does not lead the digging
// away from the army.
bool AutoFinger::FindFront(Vec2& front) {
    if (!_sources.army || _sources.army->Pooled().Empty())
        return false;
    _heights.clear();
    for (const GuyController* guy : _sources.army->Pooled())
        _heights.push_back(guy->Node().Position().y);
    const std::size_t rank = std::min<std::size_t>(kFrontRank, _heights.size()) - 1;
    std::nth_element(_heights.begin(), _heights.begin() + static_cast<std::ptrdiff_t>(rank), _heights.end(),
                     std::greater<float>());
    const float y = _heights[rank];
    // Of the soldiers at that height or above, the lowest one is the front.
    const GuyController* chosen = nullptr;
    for (const GuyController* guy : _sources.army->Pooled()) {
        const float gy = guy->Node().Position().y;
        if (gy >= y && (!chosen || gy < chosen->Node().Position().y))
            chosen = guy;
    }
    front = chosen->Node().Position().XY();
    return true;
}

const BattleZone* AutoFinger::NextZone() const {
    if (!_sources.zones)
        return nullptr;
    for (const BattleZone* zone : *_sources.zones)
        if (!zone->Conquered())
            return zone;
    return nullptr;
}

bool AutoFinger::ChooseGoal(Vec2 front, Vec2& goal) {
    const BattleZone* zone = NextZone();
    const float zoneBottom = zone ? zone->Node().Position().y - BattleZone::Height * 0.5f : INFINITY;
    // Inside a zone the army fights; there is nothing to dig until the zone falls.
    if (front.y > zoneBottom + kZoneFloor * 0.5f)
        return false;
    if (NearestRecruit(front, zoneBottom, goal))
        return true;
    if (!zone)
        return false;
    goal = {zone->Node().Position().x, zoneBottom + kZoneFloor + kZoneEntry};
    return true;
}

// The lowest recruit still waiting between the front and the next zone.
bool AutoFinger::NearestRecruit(Vec2 front, float below, Vec2& goal) {
    if (!_sources.sections)
        return false;
    bool found = false;
    for (const Section* section : *_sources.sections) {
        if (!engine::IsValid(section) || !section->Node().ActiveInHierarchy())
            continue;
        _recruits.clear();
        section->Node().GetComponentsInChildren<Spawner>(_recruits);
        for (const Spawner* recruit : _recruits) {
            const Vec2 p = recruit->Node().Position().XY();
            if (p.y < front.y - kRecruitBelowFront || p.y >= below)
                continue;
            if (!found || p.y < goal.y)
                goal = p;
            found = true;
        }
    }
    return found;
}

bool AutoFinger::Advance() {
    const Vec2 toGoal = _goal - _head;
    const float distance = std::sqrt(toGoal.x * toGoal.x + toGoal.y * toGoal.y);
    if (distance <= kStrokeSpeed) {
        _head = _goal;
        return true;
    }
    _head = _head + toGoal * (kStrokeSpeed / distance);
    return false;
}

// Whole pixels, as a screen reports them; they also survive a touch timeline's text unchanged, so
// a recorded game replays exactly.
bool AutoFinger::OnScreen(Vec2 pixel) const {
    const Vec2 size = _sources.camera->PixelSize();
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x <= size.x && pixel.y <= size.y;
}

Vec2 AutoFinger::ToPixel(Vec2 world) const {
    const engine::Vec3 pixel = _sources.camera->WorldToScreenPoint({world.x, world.y, kPlaneZ});
    return {std::round(pixel.x), std::round(pixel.y)};
}
