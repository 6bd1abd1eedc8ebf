/*
 * Runs a fight in two phases: Init carves the terrain and fills _zoneBadGuys, then OnFrame
 * periodically lets UpdateTargets judge the fight until the zone is conquered. Each update
 * rebuilds two scratch lists of living guys, ends the fight if no enemy lives, and otherwise hands
 * the lists to each other as hunters and prey. OnCreate must run before Init, because validation
 * there removes the values that spawning and targeting could not survive. Conquest stops the
 * updates until another Init clears the flag.
 */
#include "army/BattleZone.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "commons/debug/DebugMeshDrawer.h"
#include "engine/core/GameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/SceneNode.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/IClipInitializable.h"

// --- Pool ---

BattleZone::Pool::Pool() : _guys(new GuyController*[_bufferSize]()) {}

void BattleZone::Pool::Add(GuyController* guy) {
    // The index starts at -1, so the first guy lands in slot 0; at 999 it stops growing and
    // Count() stays at 1000.
    _boundIndex = std::min(_boundIndex + 1, _bufferSize - 1);
    _guys[_boundIndex] = guy;
}

GuyController* BattleZone::Pool::Item(int index) const {
    // The check is against the fill level, not the buffer size, because Clear only resets the
    // index and leaves old pointers in the slots above it.
    if (index < 0 || index > _boundIndex)
        throw std::out_of_range("BattleZone::Pool index " + std::to_string(index) + " outside 0.." +
                                std::to_string(_boundIndex));
    return _guys[index];
}

GuyController* BattleZone::Pool::GetRandom() const {
    if (_boundIndex < 0)
        throw std::out_of_range("Empty pool!");
    return _guys[engine::Random::Range(0, _boundIndex + 1)];
}

// --- BattleZone ---

namespace {

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
std::string Text(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

bool IsPositive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

} // namespace

// Only the base classes are copied, so _clip starts null and OnCreate looks it up among the copy's
// own nodes instead of sharing the template's.
BattleZone::BattleZone(const BattleZone& other) : engine::Component(other), BattleZoneSettings(other) {}

void BattleZone::OnCreate() {
    // Inactive parts count too: a zone may be created switched off by its pool.
    _clip = Node().GetComponentInChildren<IClipInitializable>(true);
    // Must follow the lookup above, since a null _clip is reported here.
    ValidateDesignerValues();
}

void BattleZone::RefuseDesignerValue(const std::string& fault, const std::string& instead) {
    engine::Log::Error("BattleZone: " + fault + "; " + instead + ".", this);
}

// Only values that would crash the zone or keep it from ever being conquered are replaced; the
// error line names the field and what the zone does instead.
void BattleZone::ValidateDesignerValues() {
    // SpawnBadGuys divides by this value, so zero would be a division by zero. Only the lower
    // bound is enforced; 25 passes unchanged.
    if (_maxGuysPerRow < 1) {
        RefuseDesignerValue("_maxGuysPerRow is " + std::to_string(_maxGuysPerRow) + ", it must be 1 to 20",
                            "using 1");
        _maxGuysPerRow = 1;
    }
    if (!std::isfinite(_distanceBetweenGuys)) {
        RefuseDesignerValue("_distanceBetweenGuys is " + Text(_distanceBetweenGuys) + ", it must be finite",
                            "using " + Text(kDefaultDistanceBetweenGuys));
        _distanceBetweenGuys = kDefaultDistanceBetweenGuys;
    }
    if (!std::isfinite(_yOffset)) {
        RefuseDesignerValue("_yOffset is " + Text(_yOffset) + ", it must be finite", "using 0");
        _yOffset = 0.0f;
    }
    // A negative or NaN side would make the comparisons in IsInEngageArea fail for every point, so
    // no player guy would ever count as present.
    if (!IsPositive(_engageZoneSize.x) || !IsPositive(_engageZoneSize.y)) {
        RefuseDesignerValue("_engageZoneSize is (" + Text(_engageZoneSize.x) + ", " +
                                Text(_engageZoneSize.y) + "), both sides must be positive and finite",
                            "using the zone's footprint " + Text(Width) + " x " + Text(Height));
        _engageZoneSize = {Width, Height};
    }
    // A NaN or positive infinite period would never be reached by the timer in OnFrame. Zero and
    // negative periods are kept and mean an update on every frame.
    if (!std::isfinite(_targetUpdateFrequenceSeconds)) {
        RefuseDesignerValue("_targetUpdateFrequenceSeconds is " + Text(_targetUpdateFrequenceSeconds) +
                                ", it must be finite",
                            "using " + Text(kDefaultTargetUpdateSeconds));
        _targetUpdateFrequenceSeconds = kDefaultTargetUpdateSeconds;
    }
    // CollectGoodGuysInArea dereferences each pool unchecked, so null entries must go; several of
    // them still give a single error.
    const auto missing = std::remove(_goodGuys.begin(), _goodGuys.end(), nullptr);
    if (missing != _goodGuys.end()) {
        RefuseDesignerValue("_goodGuys lists a missing pool", "the zone leaves it out");
        _goodGuys.erase(missing, _goodGuys.end());
    }
    if (_badGuys == nullptr)
        RefuseDesignerValue("_badGuys is missing", "the zone places no enemies");
    if (_clip == nullptr)
        RefuseDesignerValue("no clip shape among the zone's objects", "the zone carves nothing");
}

void BattleZone::Init(int badGuys, ClippableTerrain& terrain) {
    if (_clip != nullptr) {
        _clip->Init(terrain.GetPosition());
        terrain.ExecuteClip(*_clip);
    }
    // Enemies of the previous Init must leave the set before spawning, or they would count towards
    // the new total. The new count and the cleared flag are in place before OnInit, because
    // handlers such as BattleZoneUI read them there.
    _zoneBadGuys.Clear();
    SpawnBadGuys(PlaceableCount(badGuys));
    _conquered = false;
    OnInit.Raise();
}

int BattleZone::PlaceableCount(int requested) const {
    if (requested < 0) {
        engine::Log::Error("BattleZone.Init: enemy count " + std::to_string(requested) +
                               " is negative; the zone places none.",
                           this);
        return 0;
    }
    // Returning 0 also keeps SpawnRow from dereferencing a null pool.
    return _badGuys != nullptr ? requested : 0; // a missing pool was reported at creation
}

void BattleZone::SpawnBadGuys(int count) {
    // A zone built empty shows one enemy until its first count.
    _remainingBadGuys = std::max(1, count);
    engine::Vec3 centre = Node().Position();
    centre.y -= _distanceBetweenGuys;
    // With 12 enemies, 5 per row and spacing 0.5, two full rows go 0.5 and 1.0 below the origin
    // and the last 2 enemies 1.5 below. When nothing is left over, the final SpawnRow gets 0 and
    // places none.
    const int rows = count / _maxGuysPerRow;
    for (int row = 0; row < rows; ++row) {
        SpawnRow(_maxGuysPerRow, centre);
        centre.y -= _distanceBetweenGuys;
    }
    SpawnRow(count % _maxGuysPerRow, centre);
}

// Centred on the zone's x and filled from the middle outward, alternately left and right.
void BattleZone::SpawnRow(int count, engine::Vec3 centre) {
    const float d = _distanceBetweenGuys;
    float x = centre.x;
    if (count % 2 == 0)
        x += d * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // The step grows with i and changes sign, so x jumps across the centre each time. With d =
        // 0.5, a row of 5 lands at 0, -0.5, 0.5, -1, 1 from the centre, and a row of 4 at 0.25,
        // -0.25, 0.75, -0.75.
        x -= side * static_cast<float>(i) * d;
        GuyController* guy = _badGuys->Get(engine::Vec3{x, centre.y, centre.z});
        guy->ResetGuy();
        _zoneBadGuys.Add(guy);
    }
}

void BattleZone::OnFrame() {
    if (_conquered)
        return;
    _updateTargetTimePassed += Time().deltaTime;
    if (_updateTargetTimePassed >= _targetUpdateFrequenceSeconds) {
        // Time beyond the period is dropped, so a long frame causes one update, not several.
        _updateTargetTimePassed = 0.0f;
        UpdateTargets();
    }
}

bool BattleZone::IsInEngageArea(engine::Vec2 p) const {
    const engine::Vec3 z = Node().Position();
    const engine::Vec2 s = _engageZoneSize;
    // The offset shifts both y bounds: a 7 x 14 area with offset 2 reaches from -3.5 to 3.5 in x
    // and from -5 to 9 in y around the origin.
    return z.x - s.x * 0.5f <= p.x && p.x <= z.x + s.x * 0.5f && z.y - s.y * 0.5f + _yOffset <= p.y &&
           p.y <= z.y + s.y * 0.5f + _yOffset;
}

void BattleZone::DrawDebugShapes() const {
    const engine::Vec3 z = Node().Position();
    const engine::Rgba previous = engine::DebugDraw::CurrentColor();
    engine::DebugDraw::SetColor({0, 1, 0, 1});
    Thornvale::Commons::DebugUtilities::DebugMeshDrawer::DrawSquare(
        z + engine::Vec3{0, _yOffset, 0}, engine::Quat::Identity(),
        {_engageZoneSize.x, _engageZoneSize.y, 0});
    engine::DebugDraw::SetColor(previous);
    const float w = Width * 0.5f, h = Height * 0.5f;
    const engine::Vec3 corners[] = {z + engine::Vec3{-w, -h, 0}, z + engine::Vec3{-w, h, 0},
                                    z + engine::Vec3{w, h, 0}, z + engine::Vec3{w, -h, 0}};
    for (int i = 0; i < 4; ++i)
        engine::DebugDraw::Line(corners[i], corners[(i + 1) % 4], {0, 0, 1, 1});
}

void BattleZone::UpdateTargets() {
    _aliveGoodGuys.Clear();
    _aliveBadGuys.Clear();
    CollectGoodGuysInArea();
    // Without a living player guy in the area the zone neither counts, conquers nor assigns.
    if (_aliveGoodGuys.Count() == 0)
        return;

    const int dead = CollectLivingBadGuys();
    const int total = TotalBadGuys();
    // Enemies count wherever they stand, inside the engage area or not. With no enemies placed, 0
    // == 0 conquers the zone at the first update that finds a player guy. State is written before
    // the events and not touched after them, so a handler may call Init again without its result
    // being overwritten.
    _conquered = dead == total;
    _remainingBadGuys = total - dead;
    if (_conquered) {
        OnConquered.Raise();
        OnBattleZoneConquered.Raise(this);
        return;
    }
    // Both lists hold at least one guy here, so GetRandom cannot throw.
    AssignMissingTargets(_aliveGoodGuys, _aliveBadGuys);
    AssignMissingTargets(_aliveBadGuys, _aliveGoodGuys);
}

void BattleZone::CollectGoodGuysInArea() {
    for (GuyPool* pool : _goodGuys)
        for (GuyController* guy : pool->Pooled())
            if (!guy->IsDead() && IsInEngageArea(guy->Node().Position().XY()))
                _aliveGoodGuys.Add(guy);
}

int BattleZone::CollectLivingBadGuys() {
    // An enemy that died and went back to its pool stays dead until it is handed out again.
    int dead = 0;
    for (GuyController* guy : _zoneBadGuys) {
        if (guy->IsDead())
            ++dead;
        else
            _aliveBadGuys.Add(guy);
    }
    return dead;
}

// A guy keeps its target until that target dies; only empty targets are filled.
void BattleZone::AssignMissingTargets(Pool& hunters, const Pool& prey) {
    for (int i = 0; i < hunters.Count(); ++i) {
        GuyController* guy = hunters[i];
        if (!guy->HasTarget())
            guy->SetTarget(prey.GetRandom());
    }
}
