/*
 * Holds one level and changes it by copy: an edit finds its piece, alters a copy of the whole
 * level and hands it to Apply, which stores the old level for Undo and runs Check. An edit that
 * cannot be made returns false and leaves the level and both undo stacks alone. Check passes the
 * level through the loader and keeps its complaint in _problem, so each change of _level has to be
 * followed by it.
 */
#include "content/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>

#include "army/BattleZone.h"
#include "content/SectionPlaces.h"
#include "content/loading/ContentError.h"
#include "content/loading/ContentLoader.h"
#include "level/Section.h"

namespace {

// Each step is a whole level, so the cap bounds the memory the undo stack can take.
constexpr std::size_t kMaxUndo = 200;

float PieceHeight(const HandMadePiece& piece) {
    return piece.zone ? BattleZone::Height : piece.section.height;
}

bool InsideCircle(const CircleData& c, engine::Vec2 p) {
    const float dx = p.x - c.centre.x, dy = p.y - c.centre.y;
    return dx * dx + dy * dy <= c.radius * c.radius;
}

// Turns the point back by the box's angle, then tests it against an upright box. With a box turned
// by 90 degrees, a point 1 above its centre becomes x = 1, y = 0 and is held against half the
// width.
bool InsideBox(const BoxData& b, engine::Vec2 p) {
    const float a = -b.rotationDegrees * 3.14159265f / 180.0f;
    const float dx = p.x - b.centre.x, dy = p.y - b.centre.y;
    const float x = dx * std::cos(a) - dy * std::sin(a), y = dx * std::sin(a) + dy * std::cos(a);
    return std::abs(x) <= b.width * 0.5f && std::abs(y) <= b.height * 0.5f;
}

} // namespace

// The first level is written straight into _level, not through Apply, so there is nothing to undo
// at the start. `data` is kept by pointer and must outlive the editor.
LevelEditor::LevelEditor(const GameData& data) : _data(&data) {
    HandMadePiece cave;
    cave.section.name = "Cave";
    cave.section.height = kNewSectionHeight;
    cave.section.circles.push_back({{0, 0}, 1.6f});
    cave.section.spawners.push_back({{0, 0}, 4});
    HandMadePiece zone;
    zone.zone = true;
    zone.enemies = kNewZoneEnemies;
    _level.army = data.sections.start.army;
    _level.pieces = {cave, zone};
    Check();
}

// Rounds to the nearest step, so 1.23 / 0.05 = 24.6 becomes 25 steps, or 1.25. Infinity and NaN
// become 0 and never reach the level.
float LevelEditor::OnGrid(float v) {
    if (!std::isfinite(v))
        return 0.0f;
    return std::round(v / kGrid) * kGrid;
}

// Adds up the heights below the piece: in the first level the cave, 10 high, has its centre at 5.
// An index that matches no piece gives the height of the whole column.
float LevelEditor::PieceCentre(int index) const {
    float y = 0.0f;
    for (int i = 0; i < static_cast<int>(_level.pieces.size()); ++i) {
        const float h = PieceHeight(_level.pieces[static_cast<std::size_t>(i)]);
        if (i == index)
            return y + h * 0.5f;
        y += h;
    }
    return y;
}

LevelEditor::Place LevelEditor::PlaceAt(engine::Vec2 point) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return {};
    float y = 0.0f;
    for (std::size_t i = 0; i < _level.pieces.size(); ++i) {
        const float h = PieceHeight(_level.pieces[i]);
        // The lower edge belongs to the piece and the upper one to the next, so a point on a
        // border has one owner. In the first level y = 7 is in the cave at local y = 2, and y = 10
        // is already the zone. Only the height is tested, not x.
        if (point.y >= y && point.y < y + h)
            return {static_cast<int>(i), {point.x, point.y - (y + h * 0.5f)}};
        y += h;
    }
    return {};
}

bool LevelEditor::ProblemPlace(engine::Vec2& point) const {
    if (_problem.empty() || _level.pieces.empty())
        return false;
    for (std::size_t i = 0; i < _level.pieces.size(); ++i) {
        const HandMadePiece& piece = _level.pieces[i];
        if (piece.zone)
            continue;
        for (const SpawnerData& spawner : piece.section.spawners) {
            // The loader's own test: every recruit of the group in open air.
            for (const engine::Vec2 place :
                 SectionPlaces::RecruitPlaces(spawner, _data->army.recruit.spacing)) {
                // The mark goes to the first recruit who does not fit, not to the group's centre,
                // which may itself be in open air.
                if (SectionPlaces::InOpenAir(piece.section, place, _data->army.soldier.radius))
                    continue;
                point = {place.x, PieceCentre(static_cast<int>(i)) + place.y};
                return true;
            }
        }
    }
    point = {0, PieceCentre(static_cast<int>(_level.pieces.size()) - 1)};
    return true;
}

// The pointer leads into the `level` passed in, normally the caller's working copy, and is good
// only until that level's pieces change. Null for a zone or for a point outside the column.
SectionData* LevelEditor::SectionAt(Place place, HandMadeLevel& level) const {
    if (place.piece < 0 || static_cast<std::size_t>(place.piece) >= level.pieces.size())
        return nullptr;
    HandMadePiece& piece = level.pieces[static_cast<std::size_t>(place.piece)];
    return piece.zone ? nullptr : &piece.section;
}

bool LevelEditor::PaintOut(engine::Vec2 point, float radius) {
    const Place place = PlaceAt(point);
    HandMadeLevel next = _level;
    SectionData* section = SectionAt(place, next);
    // Written as a negation so that a NaN radius is refused too.
    if (!section || !(radius > 0.0f))
        return false;
    const float r = OnGrid(std::clamp(radius, 0.1f, std::min(Section::Width, section->height) * 0.5f));
    // The cave stays inside its section, as the loader asks.
    const float maxX = Section::Width * 0.5f - r, maxY = section->height * 0.5f - r;
    // A centre too near the edge is pushed inward instead of being refused: in a section 10 high,
    // a radius of 2 tapped at local y = 4.5 lands at y = 3.
    const engine::Vec2 centre{OnGrid(std::clamp(place.local.x, -maxX, maxX)),
                              OnGrid(std::clamp(place.local.y, -maxY, maxY))};
    // One existing circle holds the new one when distance plus new radius is no more than its own
    // radius: a 0.5 circle 1.0 from the centre of a 1.6 one is held, as 1.0 <= 1.1. This keeps a
    // finger resting in a cave from piling up circles; the small margin absorbs float rounding.
    for (const CircleData& c : section->circles)
        if (c.radius >= r && std::hypot(c.centre.x - centre.x, c.centre.y - centre.y) <= c.radius - r + 1e-4f)
            return false; // already open soil
    if (section->circles.size() >= 64)
        return false;
    section->circles.push_back({centre, r});
    return Apply(std::move(next));
}

bool LevelEditor::PaintIn(engine::Vec2 point) {
    const Place place = PlaceAt(point);
    HandMadeLevel next = _level;
    SectionData* section = SectionAt(place, next);
    if (!section)
        return false;
    const std::size_t before = section->circles.size() + section->boxes.size();
    // Shapes are removed whole, not trimmed, so one tap can close a long tunnel. The unrounded
    // point is used, and comparing the totals tells whether anything was hit.
    std::erase_if(section->circles, [&](const CircleData& c) { return InsideCircle(c, place.local); });
    std::erase_if(section->boxes, [&](const BoxData& b) { return InsideBox(b, place.local); });
    if (section->circles.size() + section->boxes.size() == before)
        return false;
    return Apply(std::move(next));
}

bool LevelEditor::PlaceRecruits(engine::Vec2 point, int count) {
    const Place place = PlaceAt(point);
    HandMadeLevel next = _level;
    SectionData* section = SectionAt(place, next);
    if (!section || count < 1)
        return false;
    const engine::Vec2 at{OnGrid(place.local.x), OnGrid(place.local.y)};
    for (SpawnerData& spawner : section->spawners) {
        // The first group closer than 0.5 takes the recruits, up to 100: 98 and 4 more make 100. A
        // group already full leaves the level unchanged, so Apply returns false.
        if (std::hypot(spawner.position.x - at.x, spawner.position.y - at.y) < 0.5f) {
            spawner.count = std::min(100, spawner.count + count);
            return Apply(std::move(next));
        }
    }
    // Tested after the search above, so a section with 64 groups can still have recruits added to
    // one of them.
    if (section->spawners.size() >= 64)
        return false;
    section->spawners.push_back({at, std::min(count, 100)});
    return Apply(std::move(next));
}

bool LevelEditor::AddSection(const std::string& templateName) {
    HandMadePiece piece;
    if (templateName.empty()) {
        piece.section.name = "Section";
        piece.section.height = kNewSectionHeight;
    } else {
        const SectionData* found = _data->sections.Find(templateName);
        if (!found)
            return false;
        piece.section = *found;
        // The copy keeps the template's content but not its weight and firstLevel, which get the
        // same values whatever the template.
        piece.section.weight = 1.0f;
        piece.section.firstLevel = 2;
    }
    if (_level.pieces.size() >= static_cast<std::size_t>(ContentLoader::kMaxLevelPieces))
        return false;
    HandMadeLevel next = _level;
    // Before the final zone, so the level still ends with its flag.
    const auto at =
        next.pieces.empty() || !next.pieces.back().zone ? next.pieces.end() : next.pieces.end() - 1;
    next.pieces.insert(at, piece);
    return Apply(std::move(next));
}

bool LevelEditor::AddZone(int after, int enemies) {
    if (after < -1 || after >= static_cast<int>(_level.pieces.size()))
        return false;
    if (_level.pieces.size() >= static_cast<std::size_t>(ContentLoader::kMaxLevelPieces))
        return false;
    HandMadeLevel next = _level;
    HandMadePiece zone;
    zone.zone = true;
    zone.enemies = std::clamp(enemies, 0, 100);
    // Here `after` of -1 puts the zone first, and the last index puts it at the end.
    next.pieces.insert(next.pieces.begin() + (after + 1), zone);
    return Apply(std::move(next));
}

bool LevelEditor::SetZoneEnemies(int piece, int enemies) {
    if (piece < 0 || static_cast<std::size_t>(piece) >= _level.pieces.size())
        return false;
    if (!_level.pieces[static_cast<std::size_t>(piece)].zone)
        return false;
    HandMadeLevel next = _level;
    // Clamping makes a step past either end an unchanged level, which Apply drops without an undo
    // step.
    next.pieces[static_cast<std::size_t>(piece)].enemies = std::clamp(enemies, 0, 100);
    return Apply(std::move(next));
}

bool LevelEditor::SetArmy(int army) {
    HandMadeLevel next = _level;
    next.army = std::clamp(army, 1, 200);
    return Apply(std::move(next));
}

bool LevelEditor::SetBand(int band) {
    if (band < 0 || band >= BandCount())
        return false;
    HandMadeLevel next = _level;
    next.band = band;
    return Apply(std::move(next));
}

int LevelEditor::BandCount() const {
    return static_cast<int>(_data->colours.AllBands().size());
}

bool LevelEditor::RemovePiece(int piece) {
    if (piece < 0 || static_cast<std::size_t>(piece) >= _level.pieces.size())
        return false;
    HandMadeLevel next = _level;
    next.pieces.erase(next.pieces.begin() + piece);
    return Apply(std::move(next));
}

// Every edit after the first level ends here. An equal level is dropped, so Undo never has a step
// that shows nothing; a real change clears _redo, whose levels followed from the state being
// replaced.
bool LevelEditor::Apply(HandMadeLevel next) {
    if (next == _level)
        return false;
    _undo.push_back(std::move(_level));
    if (_undo.size() > kMaxUndo)
        _undo.erase(_undo.begin());
    _redo.clear();
    _level = std::move(next);
    Check();
    return true;
}

bool LevelEditor::Undo() {
    if (_undo.empty())
        return false;
    // Undo and Redo only pass levels between the two stacks, so together these never exceed the
    // cap Apply enforces and need no test of their own.
    _redo.push_back(std::move(_level));
    _level = std::move(_undo.back());
    _undo.pop_back();
    Check();
    return true;
}

bool LevelEditor::Redo() {
    if (_redo.empty())
        return false;
    _undo.push_back(std::move(_level));
    _level = std::move(_redo.back());
    _redo.pop_back();
    Check();
    return true;
}

std::string LevelEditor::Json() const {
    return ContentLoader::LevelJson(_level);
}

std::string LevelEditor::Import(const std::string& json) {
    try {
        // LoadLevel throws before Apply is reached, which is what keeps the current level on a
        // refusal. An accepted import is one undoable step, and its empty return also covers a
        // level equal to the current one.
        HandMadeLevel read = ContentLoader::LoadLevel(json, *_data);
        Apply(std::move(read));
        return {};
    } catch (const ContentError& error) {
        return error.what();
    }
}

void LevelEditor::Check() {
    try {
        // Goes through the same JSON that Json gives out, so the verdict is on what another reader
        // would load. The level read back is thrown away; only the exception matters.
        ContentLoader::LoadLevel(ContentLoader::LevelJson(_level), *_data);
        _problem.clear();
    } catch (const ContentError& error) {
        _problem = error.what();
    }
}
