#pragma once
// A level as plain data: its pieces in the order they are built, each with its place along y,
// the recruits of every section, the enemies of every zone, the army it starts with and the seed
// it is played with. Both modes build their levels from one (LevelAssembler): the game describes
// each level from its level table (LevelManager::Describe), the advert mode its one fixed layout;
// a designer's fixed level or an editor writes one out piece by piece:
//
//     LevelDescription level;
//     level.StackSection("Cave", 10, 3);   // from y = 0 up, each piece centred on its slot
//     level.StackZone(12);
//     level.StackSection("Tunnel", 10, 0);
//     level.StackZone(30);                 // the last zone ends the level
//
// Sections name their template (the node name of a section template); a piece may also be put
// anywhere by setting its `y` directly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct LevelPiece {
    enum class Kind { Section, Zone };

    Kind kind = Kind::Section;
    std::string templateName; // a section's template
    float y = 0.0f;           // the piece's centre, world units
    float height = 0.0f;      // the slot it takes in the stack
    int recruits = 0;         // a section's waiting soldiers
    int enemies = 0;          // a zone's enemies

    bool operator==(const LevelPiece&) const = default;
};

struct LevelDescription {
    int level = 0;          // the player level described; 0 for a level not from the table
    std::uint64_t seed = 0; // when not 0, the game's random generator is seeded with it as the level begins
    int startingArmy = 0;
    // The setting's colour band of a level not from the table (a level's number picks its own):
    // the bands counted from 0, the first levels'.
    int band = 0;
    std::vector<LevelPiece> pieces; // in building order

    // Puts a section or a zone on top of the pieces so far (the stack starts at y = 0).
    LevelPiece& StackSection(std::string templateName, float height, int recruits = 0);
    LevelPiece& StackZone(int enemies);
    // The highest point any piece reaches (0 for no pieces).
    float Top() const;

    std::size_t Count(LevelPiece::Kind kind) const;
    std::size_t SectionCount() const { return Count(LevelPiece::Kind::Section); }
    std::size_t ZoneCount() const { return Count(LevelPiece::Kind::Zone); }
    // The enemies of every zone, in building order.
    std::vector<int> ZoneEnemies() const;
    // Builds every section before the first zone, keeping the order within each kind (the places
    // stay where they are).
    void SectionsFirst();

    bool operator==(const LevelDescription&) const = default;
};
