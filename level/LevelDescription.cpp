/*
 * Builds a level's stack piece by piece, each new piece resting on the highest point reached so
 * far, and answers totals by scanning the same piece list.
 */
#include "level/LevelDescription.h"

#include <algorithm>

#include "army/BattleZone.h"

LevelPiece& LevelDescription::StackSection(std::string templateName, float height, int recruits) {
    LevelPiece piece;
    piece.templateName = std::move(templateName);
    piece.height = height;
    // A piece's y is its centre, so heights 10 then 20 give y 5 (top 10), then y 20 (top 30).
    piece.y = Top() + height * 0.5f;
    piece.recruits = recruits;
    pieces.push_back(std::move(piece));
    return pieces.back();
}

LevelPiece& LevelDescription::StackZone(int enemies) {
    LevelPiece piece;
    piece.kind = LevelPiece::Kind::Zone;
    piece.height = BattleZone::Height;
    piece.y = Top() + BattleZone::Height * 0.5f;
    piece.enemies = enemies;
    pieces.push_back(std::move(piece));
    return pieces.back();
}

float LevelDescription::Top() const {
    float top = 0.0f;
    // Takes the maximum over all pieces, because the last one need not be the highest once `y` is
    // set by hand or SectionsFirst has reordered the list.
    for (const LevelPiece& piece : pieces)
        top = std::max(top, piece.y + piece.height * 0.5f);
    return top;
}

std::size_t LevelDescription::Count(LevelPiece::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(pieces.begin(), pieces.end(), [kind](const LevelPiece& p) { return p.kind == kind; }));
}

std::vector<int> LevelDescription::ZoneEnemies() const {
    std::vector<int> enemies;
    for (const LevelPiece& piece : pieces)
        if (piece.kind == LevelPiece::Kind::Zone)
            enemies.push_back(piece.enemies);
    return enemies;
}

void LevelDescription::SectionsFirst() {
    std::stable_partition(pieces.begin(), pieces.end(),
                          [](const LevelPiece& p) { return p.kind == LevelPiece::Kind::Section; });
}
