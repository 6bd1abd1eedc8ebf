#pragma once
// The level editor's model: one hand-made level and the designer's edits to it, each undoable.
// Points are in the level's column (x across, y up from the level's start at 0); the editor finds
// the piece under a point itself. Any edit is taken, even one that leaves the level unplayable:
// Problem() says what the loader would refuse, as the designer works, and a level is played or
// shared only when it has none. No edit can crash it: every index and value is checked first.
#include <string>
#include <vector>

#include "content/GameData.h"
#include "content/HandMadeLevel.h"
#include "engine/math/Vec2.h"

class LevelEditor {
public:
    // Lengths are kept to this grid, so a level survives its link unchanged.
    static constexpr float kGrid = 0.05f;
    static constexpr float kNewSectionHeight = 10.0f;
    static constexpr int kNewZoneEnemies = 10;

    // A piece under a point: its index, and the point in the piece's own frame (centred on it).
    struct Place {
        int piece = -1;
        engine::Vec2 local;
    };

    // A first level to work on: one section with a cave and its recruits, and a zone.
    explicit LevelEditor(const GameData& data);

    const HandMadeLevel& Level() const { return _level; }
    // What the loader says is wrong with the level; empty when it can be played and shared.
    const std::string& Problem() const { return _problem; }
    Place PlaceAt(engine::Vec2 point) const;
    // Where in the column the problem sits, for a mark: the first recruit group standing in solid
    // soil, else (a zone or a height the loader refuses) the last piece; false when playable.
    bool ProblemPlace(engine::Vec2& point) const;
    // The centre of piece `index` along the column.
    float PieceCentre(int index) const;

    // Soil out: a round cave of `radius` round the point, inside its section.
    bool PaintOut(engine::Vec2 point, float radius);
    // Soil back in: every cave and tunnel of the section that holds the point.
    bool PaintIn(engine::Vec2 point);
    // Recruits standing round the point (added to a group already standing there).
    bool PlaceRecruits(engine::Vec2 point, int count);
    // A new section on top of the last one before the final zone: a copy of the content's
    // template `templateName`, or empty soil when the name is empty.
    bool AddSection(const std::string& templateName);
    // A new zone right after piece `after`.
    bool AddZone(int after, int enemies = kNewZoneEnemies);
    bool SetZoneEnemies(int piece, int enemies);
    bool SetArmy(int army);
    // The colour band the level is shown in; one the content does not have is refused.
    bool SetBand(int band);
    // How many bands the content has to choose from.
    int BandCount() const;
    bool RemovePiece(int piece);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }

    // The level as the content files write it, and read back from that JSON; a refused import
    // leaves the level as it was and returns the loader's line.
    std::string Json() const;
    std::string Import(const std::string& json);

private:
    bool Apply(HandMadeLevel next);
    void Check();
    SectionData* SectionAt(Place place, HandMadeLevel& level) const;
    static float OnGrid(float v);

    const GameData* _data;
    HandMadeLevel _level;
    std::vector<HandMadeLevel> _undo, _redo;
    std::string _problem;
};
