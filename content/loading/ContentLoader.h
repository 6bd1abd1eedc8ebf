#pragma once
// Reads and checks every content file into a GameData. Each file is parsed strictly (see
// JsonNode); then the rules that span fields or files are checked: pieces inside their section,
// recruits inside a carved shape, enemy rows inside the pit, every level shape inside the soil,
// a level table searched in order. The first fault found is thrown as a ContentError; a GameData
// that Load returns is one the game can be built from.
#include <array>
#include <string>

#include "content/GameData.h"
#include "content/HandMadeLevel.h"
#include "content/loading/ContentFiles.h"

class ContentLoader {
public:
    static constexpr const char* kTerrainFile = "terrain.json";
    static constexpr const char* kArmyFile = "army.json";
    static constexpr const char* kZoneFile = "zone.json";
    static constexpr const char* kSectionsFile = "sections.json";
    static constexpr const char* kLevelsFile = "levels.json";
    static constexpr const char* kCameraFile = "camera.json";
    static constexpr const char* kColoursFile = "colours.json";
    static constexpr const char* kSoundsFile = "sounds.json";
    static constexpr std::array<const char*, 8> kFiles{kTerrainFile, kArmyFile,   kZoneFile,    kSectionsFile,
                                                       kLevelsFile,  kCameraFile, kColoursFile, kSoundsFile};

    // Deepest nesting of arrays and objects a file may have; the real files need 5.
    static constexpr int kMaxDepth = 16;
    // Highest MaxLevel of the level table: levels past it take the default shape.
    static constexpr int kMaxTableLevel = 10000;
    // The most blocks the soil may have (the game builds them all at start).
    static constexpr int kMaxBlocks = 6000;

    // Particle budget of one burst: bursts fire often (every death, every cut near grass), and
    // a thousand particles living a minute each cost a phone its frame rate.
    static constexpr int kMaxBurstCount = 200;
    static constexpr double kMaxBurstLifetime = 10.0;
    static constexpr double kMaxBurstParticleSeconds = 60.0;
    // Lower bounds that keep a level playable (the shipped values are far above them).
    static constexpr double kMinTimeInCombat = 0.05;
    static constexpr double kMinSoldierRadius = 0.05;
    static constexpr double kMinSoldierMass = 0.01;
    static constexpr double kMinCruisingSpeed = 0.5;
    static constexpr double kMinToolDiameter = 0.2;

    static GameData Load(const ContentFiles& files);

    // The file name a hand-made level's faults are reported under.
    static constexpr const char* kLevelFile = "level.json";
    // Most pieces a hand-made level may have.
    static constexpr int kMaxLevelPieces = 64;
    // Reads and checks a hand-made level (the JSON LevelJson writes) against the content it is
    // played with: every section as strictly as a template, the last piece a zone, the whole
    // column inside the soil. Throws ContentError.
    static HandMadeLevel LoadLevel(const std::string& text, const GameData& data);
    // The JSON of a hand-made level, as LoadLevel reads it and an editor exports it.
    static std::string LevelJson(const HandMadeLevel& level);

    // Height of the level column of `shape` when every section is `sectionHeight` tall.
    static float ColumnHeight(const LevelData& shape, float sectionHeight);
};
