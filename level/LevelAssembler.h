#pragma once
// Builds a level from its description, in both modes, and tells when it ends.
//
// A level starts with Clear (the level-scoped pools take back what they handed out, the soil is
// restored and the fixed starting section cut), then Begin with the description and the live
// sections its section pieces are made of (one per section piece, in building order; a supply
// that fell short leaves the last ones out). BuildNextPiece then builds one piece at a time, in
// the description's order: a section is switched on, put at its place, cut into the soil and its
// recruits re-armed; a zone is put at its place and filled with its enemies. Zones handed to Begin
// are used in order; the others come from the zone pool as they are built, the last being the
// final zone when there is one. BuildLevel is the same sequence at once.
//
// Step is one tick of play: while pieces are left it builds the next one, then it judges the
// armies (LevelEndRule) and, on the tick the level ends, raises OnLevelEnded with the outcome and
// returns it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "level/LevelDescription.h"
#include "level/LevelEndRule.h"
#include "level/LevelOutcome.h"
#include "level/LevelPools.h"

namespace engine {
class Camera;
}
class BattleZone;
class BattleZonePool;
class ClippableTerrain;
class GuyPool;
class Section;

class LevelAssembler {
public:
    // What the level is built in and judged by; the owner sets it up once.
    struct Site {
        engine::Ref<ClippableTerrain> terrain;
        engine::Ref<Section> initialSection; // cut at every level start, never moved
        BattleZonePool* zonePool = nullptr;  // zones not handed to Begin
        engine::Ref<BattleZone> finalZone;   // the last zone, when not handed to Begin
        engine::Vec3 origin{};               // x and z of every piece
        LevelPools pools;                    // taken back at every level start
        const GuyPool* army = nullptr;       // the player's soldiers; without them no level ends
        const GuyPool* enemies = nullptr;
    };

    LevelAssembler() = default;
    // A copy has the site; it builds and judges levels of its own.
    LevelAssembler(const LevelAssembler& other) : _site(other._site) {}
    LevelAssembler& operator=(const LevelAssembler&) = delete;

    Site& GetSite() { return _site; }
    const Site& GetSite() const { return _site; }

    // The level's start: ReturnPools, then ResetSoil.
    void Clear();
    void ReturnPools() const { _site.pools.ReturnAll(); }
    // Restores the soil and cuts the starting section.
    void ResetSoil();
    // Does up to `rows` rows of the next start's soil restore now, outside the rows from `seenBottom`
    // to `seenTop` (world y, what the player sees): between two levels the finished level's
    // tunnels out of sight are filled a few rows a frame, and the start restores only the rest.
    void RestoreAhead(float seenBottom, float seenTop, int rows);
    // The same, outside what `camera` sees of the soil's front.
    void RestoreAhead(const engine::Camera& camera, int rows);
    void Begin(const LevelDescription& description, const std::vector<Section*>& sections,
               const std::vector<BattleZone*>& zones = {});
    // Puts every section and handed zone of the level begun at its place at once, before any is
    // built (a fixed layout moves all its pieces together).
    void PlaceAll();
    // Builds the next piece; true once the level is complete.
    bool BuildNextPiece();
    void BuildLevel();
    bool Complete() const { return _nextPiece >= _description.pieces.size(); }
    // One tick of play of `dt` seconds (see above).
    std::optional<LevelOutcome> Step(float dt, float stallSeconds);

    const LevelDescription& Description() const { return _description; }
    // The level's sections in building order; a live view.
    const std::vector<Section*>& Sections() const { return _sections; }
    // The zones handed to Begin and those built so far, in building order; a live view.
    const std::vector<BattleZone*>& BattleZones() const { return _zones; }
    const LevelEndRule& EndRule() const { return _endRule; }

    // Raised once per level, on the tick it ends.
    engine::Event<const LevelOutcome&> OnLevelEnded;
    // Raised by every Begin, a restart of the same level included.
    engine::Event<const LevelDescription&> OnLevelBegun;

private:
    engine::Vec3 Place(float y) const { return {_site.origin.x, y, _site.origin.z}; }
    void BuildSection(const LevelPiece& piece);
    void BuildZone(const LevelPiece& piece);
    BattleZone* NextZone(bool last);

    Site _site;
    LevelDescription _description;
    std::vector<Section*> _sections;
    std::vector<BattleZone*> _zones;
    std::size_t _handedZones = 0;
    std::size_t _nextPiece = 0;
    std::size_t _nextSection = 0;
    std::size_t _nextZone = 0;
    LevelEndRule _endRule;
    // The starting section and its place when the soil's restore point was taken with its cave.
    const Section* _caveKeptFor = nullptr;
    engine::Vec3 _caveKeptAt{};
    std::uint64_t _caveKeptId = 0;
};
