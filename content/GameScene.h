#pragma once
// Builds the whole game into a scene: the soil, the starting cave and army, the level builder
// with its section supply and level table, the final zone, the camera rig with its shaker, the
// touch input and the carving tool, the game flow with the saved progress, the windows and the
// feedback. BuildAdvertScene builds the advert mode instead: one fixed level, a death screen
// and a hand under the finger.
//
// Every designer value comes from a GameData (content/data, read by ContentLoader); the builders
// only wire it. The returned GameContent owns the shared assets (pools and templates) and the
// data the scene's objects use: keep it alive for as long as the scene, and destroy the scene
// first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/HandMadeLevel.h"
#include "content/InterfaceContent.h"
#include "content/TerrainContent.h"
#include "content/army/ArmyContent.h"
#include "engine/scene/Scene.h"

namespace Thornvale::Commons::Controls {
class TouchManager;
}
namespace engine {
class Button;
class Camera;
class SceneNode;
class ScreenAnchor;
class TextLabel;
} // namespace engine
class AdLevelManager;
class AreaSpawner;
class ArmyCounter;
class ArmyFollow;
class AudioManager;
class BattleZone;
class CameraShaker;
class ClippableTerrain;
class GameManager;
class GamePause;
class HintsOnce;
class StartScreen;
class LevelResult;
class WonTally;
class GameSounds;
class LevelAssembler;
class LevelManager;
class PlayerDataManager;
class ProgressManager;
class RuntimeCircleClipper;
class Section;
class SectionManager;
class StallCountdown;

struct GameSceneOptions {
    // The content to build from; null: the shipped content.
    std::shared_ptr<const GameData> data;
    // When set, every level is this one section template and a zone (for trying a new template).
    // The content must have a template of that name (GameData's Find; the caller checks).
    std::string onlySection;
    // Seed of the levels' section picks: a level is built from (levelSeed, its number) alone.
    std::uint32_t levelSeed = 0;
    // A level to start at instead of the saved one (0: the saved one); such a game writes no save.
    int startLevel = 0;
    // A hand-made level played instead of the table's (every start and retry); writes no save.
    std::shared_ptr<const HandMadeLevel> handMade;
};

struct GameContent {
    // --- shared assets ---
    std::shared_ptr<const GameData> data;
    TerrainAssets terrainAssets;
    ArmyAssets army;
    std::vector<std::unique_ptr<engine::SceneNode>> sectionTemplates;
    std::unique_ptr<engine::SceneNode> tutorialTemplate;

    // --- the scene's main objects (null when the mode has none) ---
    engine::SceneNode* canvas = nullptr;
    ClippableTerrain* terrain = nullptr;
    engine::Camera* camera = nullptr;
    ArmyFollow* armyFollow = nullptr;
    CameraShaker* cameraShaker = nullptr;
    Thornvale::Commons::Controls::TouchManager* touch = nullptr;
    RuntimeCircleClipper* clipper = nullptr;
    AreaSpawner* initialGuys = nullptr;
    ArmyCounter* armyCounter = nullptr;
    Section* initialSection = nullptr;
    BattleZone* finalZone = nullptr;
    LevelManager* levelManager = nullptr;
    SectionManager* sectionManager = nullptr;
    GameManager* gameManager = nullptr;
    PlayerDataManager* playerData = nullptr;
    ProgressManager* progress = nullptr; // stars, switches, hints seen
    AudioManager* audio = nullptr;
    GameSounds* sounds = nullptr;
    engine::SceneNode* gameWindow = nullptr;
    engine::TextLabel* levelText = nullptr;
    engine::Button* restartLevelButton = nullptr; // in the in-play window
    engine::SceneNode* wonWindow = nullptr;
    engine::TextLabel* wonText = nullptr;
    engine::Button* nextButton = nullptr;
    engine::SceneNode* lostWindow = nullptr;
    engine::Button* retryButton = nullptr;
    engine::TextLabel* lostReason = nullptr;
    WonTally* wonTally = nullptr;
    LevelResult* levelResult = nullptr;    // stars and the loss's reason
    engine::TextLabel* hintText = nullptr; // the hints shown once
    HintsOnce* hints = nullptr;
    LevelMapNodes levelMap;
    StartScreen* startScreen = nullptr; // the map a launch opens on
    engine::SceneNode* tutorialHand = nullptr;
    engine::ScreenAnchor* digCaption = nullptr; // the dig hint's caption and button, placed by HintsOnce
    engine::ScreenAnchor* digClose = nullptr;
    engine::SceneNode* digHand = nullptr; // the dig hint's hand, and the marks its stroke starts and ends at
    engine::SceneNode* digHandStart = nullptr;
    engine::SceneNode* digHandEnd = nullptr;
    engine::Button* pauseButton = nullptr; // in the in-play window
    PauseWindowNodes pauseWindow;
    GamePause* pause = nullptr;
    // The level being played, in either mode: its pieces and its OnLevelEnded.
    LevelAssembler* level = nullptr;
    // advert mode
    AdLevelManager* adLevelManager = nullptr;
    engine::SceneNode* deathScreen = nullptr;
    engine::Button* restartButton = nullptr;
    engine::TextLabel* deathReason = nullptr;
    // both modes
    StallCountdown* stallCountdown = nullptr;

    // Every zone of the level being played, lowest first.
    const std::vector<BattleZone*>& BattleZones() const;
    // Fits the interface to the scene's screen; call when the screen size changes.
    void LayOutInterface(engine::Scene& scene) const;
};

std::unique_ptr<GameContent> BuildGameScene(engine::Scene& scene, const GameSceneOptions& options = {});
std::unique_ptr<GameContent> BuildAdvertScene(engine::Scene& scene, const GameSceneOptions& options = {});
