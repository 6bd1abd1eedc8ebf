#include "level/LevelAssembler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "army/BattleZone.h"
#include "army/BattleZonePool.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneNode.h"
#include "level/Section.h"
#include "terrain/ClippableTerrain.h"

void LevelAssembler::Clear() {
    ReturnPools();
    ResetSoil();
}

void LevelAssembler::ResetSoil() {
    ClippableTerrain* terrain = _site.terrain.Get();
    if (!terrain)
        return;
    Section* start = _site.initialSection.Get();
    const bool caveKept = start && _caveKeptFor == start && _caveKeptAt == start->Node().Position() &&
                          terrain->RestorePointId() == _caveKeptId;
    if (caveKept) {
        terrain->ResetBlocks();
        return;
    }
    // The first start (or one after the starting section changed) carves the cave into whole soil
    // and keeps the result, so that later starts restore the cave instead of carving it again.
    terrain->ForgetRestorePoint();
    terrain->ResetBlocks();
    _caveKeptFor = start;
    if (!start)
        return;
    start->Clip(*terrain);
    _caveKeptAt = start->Node().Position();
    terrain->KeepAsRestorePoint();
    _caveKeptId = terrain->RestorePointId();
}

void LevelAssembler::RestoreAhead(float seenBottom, float seenTop, int rows) {
    ClippableTerrain* terrain = _site.terrain.Get();
    if (!terrain || rows <= 0)
        return;
    const float size = terrain->_blockSize;
    const float origin = terrain->GetPosition().y;
    // Two rows more on each side: a restored row rebuilds the faces of the rows beside it, and the
    // camera may still drift a little while the window is up.
    const int firstSeen = static_cast<int>(std::floor((seenBottom - origin) / size)) - 2;
    const int lastSeen = static_cast<int>(std::floor((seenTop - origin) / size)) + 2;
    const auto [low, high] = terrain->CutRows();
    if (low > high)
        return;
    if (low < firstSeen) {
        terrain->RestoreCutRows(low, std::min(firstSeen - 1, low + rows - 1));
    } else if (high > lastSeen) {
        terrain->RestoreCutRows(std::max(lastSeen + 1, high - rows + 1), high);
    }
}

void LevelAssembler::RestoreAhead(const engine::Camera& camera, int rows) {
    const ClippableTerrain* terrain = _site.terrain.Get();
    if (!terrain)
        return;
    // The soil's front face lies at the terrain node's z; the corners of the picture meet it at
    // the lowest and highest world y the player can see.
    const engine::Plane front{{0, 0, -1}, terrain->Node().Position().z};
    float bottom = std::numeric_limits<float>::infinity(), top = -bottom;
    for (const engine::Vec3 corner :
         {engine::Vec3{0, 0, 0}, engine::Vec3{1, 0, 0}, engine::Vec3{0, 1, 0}, engine::Vec3{1, 1, 0}}) {
        const engine::Ray ray = camera.ViewportPointToRay(corner);
        float enter = 0.0f;
        if (!front.Raycast(ray, enter))
            return; // a camera that does not look at the soil: nothing is known to be out of sight
        const float y = ray.origin.y + ray.direction.y * enter;
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    RestoreAhead(bottom, top, rows);
}

void LevelAssembler::Begin(const LevelDescription& description, const std::vector<Section*>& sections,
                           const std::vector<BattleZone*>& zones) {
    _description = description;
    _sections = sections;
    // A supply that fell short: the pieces it had no section for are left out.
    if (_sections.size() < _description.SectionCount()) {
        std::size_t kept = 0;
        std::erase_if(_description.pieces, [&](const LevelPiece& piece) {
            return piece.kind == LevelPiece::Kind::Section && kept++ >= _sections.size();
        });
    }
    _zones = zones;
    _handedZones = zones.size();
    _nextPiece = _nextSection = _nextZone = 0;
    _endRule.Reset();
    if (_description.seed != 0)
        engine::Random::Seed(_description.seed);
    OnLevelBegun.Raise(_description);
}

void LevelAssembler::PlaceAll() {
    std::size_t section = 0, zone = 0;
    for (const LevelPiece& piece : _description.pieces) {
        if (piece.kind == LevelPiece::Kind::Section) {
            _sections[section++]->Node().SetPosition(Place(piece.y));
        } else if (zone < _handedZones) {
            _zones[zone++]->Node().SetPosition(Place(piece.y));
        }
    }
}

bool LevelAssembler::BuildNextPiece() {
    if (Complete())
        return true;
    const LevelPiece& piece = _description.pieces[_nextPiece++];
    if (piece.kind == LevelPiece::Kind::Section) {
        BuildSection(piece);
    } else {
        BuildZone(piece);
    }
    return Complete();
}

void LevelAssembler::BuildLevel() {
    while (!BuildNextPiece()) {
    }
}

void LevelAssembler::BuildSection(const LevelPiece& piece) {
    Section& section = *_sections[_nextSection++];
    section.Node().SetActive(true);
    section.Node().SetPosition(Place(piece.y));
    if (ClippableTerrain* terrain = _site.terrain.Get())
        section.Clip(*terrain);
    section.ResetSpawnZones();
}

void LevelAssembler::BuildZone(const LevelPiece& piece) {
    const bool last = _nextZone + 1 == _description.ZoneCount();
    BattleZone* zone = NextZone(last);
    ++_nextZone;
    if (!zone)
        return;
    zone->Node().SetPosition(Place(piece.y));
    if (ClippableTerrain* terrain = _site.terrain.Get())
        zone->Init(piece.enemies, *terrain);
}

BattleZone* LevelAssembler::NextZone(bool last) {
    if (_nextZone < _handedZones)
        return _zones[_nextZone];
    BattleZone* zone = last && _site.finalZone ? _site.finalZone.Get() : nullptr;
    if (!zone && _site.zonePool)
        zone = _site.zonePool->Get();
    if (zone)
        _zones.push_back(zone);
    return zone;
}

std::optional<LevelOutcome> LevelAssembler::Step(float dt, float stallSeconds) {
    if (!Complete()) {
        BuildNextPiece();
        return std::nullopt;
    }
    if (!_site.army)
        return std::nullopt;
    // Soil carved away is the player acting; a touch that carves nothing is not.
    const ClippableTerrain* terrain = _site.terrain.Get();
    std::optional<LevelOutcome> outcome =
        _endRule.Judge(dt, *_site.army, _site.enemies, terrain ? terrain->CarvingClips() : 0, stallSeconds,
                       terrain ? terrain->ChainsNode() : nullptr);
    if (outcome) {
        outcome->level = _description.level;
        OnLevelEnded.Raise(*outcome);
    }
    return outcome;
}
