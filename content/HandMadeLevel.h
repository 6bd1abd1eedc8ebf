#pragma once
// A level made by hand (in the editor, or a file or link of one): its pieces from the bottom up,
// each a section (drawn like a content file's template) or a battle zone with its enemies, and
// the army it starts with. The last piece is always a zone. ContentLoader::LoadLevel reads and
// checks one; LevelLink carries one in a page address.
#include <vector>

#include "content/GameData.h"

struct HandMadePiece {
    bool zone = false;
    SectionData section; // a section's shapes and recruits
    int enemies = 0;     // a zone's

    bool operator==(const HandMadePiece&) const = default;
};

struct HandMadeLevel {
    int army = 25;
    // The setting's colours it is shown in: the content's bands counted from 0, the first levels'.
    int band = 0;
    std::vector<HandMadePiece> pieces;

    bool operator==(const HandMadeLevel&) const = default;
};
