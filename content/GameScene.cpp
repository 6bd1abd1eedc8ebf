/*
 * Builds two complete scenes: the game with its levels, windows and flow states, and an advert
 * level that runs without that flow. Each build first settles its data, then lets helper functions
 * make unadopted node trees and wire them to one another. GameContent is the shared record: a
 * helper stores pointers to what it made there and later helpers read them, so the order of the
 * calls is part of the wiring. The scene adopts the trees only once they are wired, and the stall
 * countdown and the interface layout follow after that.
 */
#include "content/GameScene.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "army/AreaSpawner.h"
#include "army/ArmyCounter.h"
#include "army/BattleZone.h"
#include "army/GuySpawn.h"
#include "army/UpdateClock.h"
#include "commons/controls/TouchManager.h"
#include "commons/miscellaneous/SingletonScene.h"
#include "content/InterfaceContent.h"
#include "content/SectionContent.h"
#include "content/SectionPlaces.h"
#include "content/army/ContentParts.h"
#include "content/army/ZoneContent.h"
#include "content/art/FieldArt.h"
#include "content/art/InterfacePalette.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ScreenAnchor.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "feedback/ArmyCountBeside.h"
#include "feedback/ArmyCountPlace.h"
#include "feedback/ArmyFollow.h"
#include "feedback/AudioManager.h"
#include "feedback/CameraShaker.h"
#include "feedback/GameSounds.h"
#include "feedback/LevelPalette.h"
#include "feedback/PaletteTint.h"
#include "feedback/ScreenFlash.h"
#include "feedback/ShakeableTransform.h"
#include "feedback/StallCountdown.h"
#include "feedback/TutorialHand.h"
#include "flow/GameManager.h"
#include "flow/GamePause.h"
#include "flow/HintsOnce.h"
#include "flow/LevelResult.h"
#include "flow/LooseState.h"
#include "flow/PlayState.h"
#include "flow/PlayerDataManager.h"
#include "flow/ProgressManager.h"
#include "flow/StartScreen.h"
#include "flow/WinState.h"
#include "flow/WonTally.h"
#include "level/AdHand.h"
#include "level/AdLevelManager.h"
#include "level/LevelAssembler.h"
#include "level/LevelManager.h"
#include "level/Section.h"
#include "level/SectionManager.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/GrassCuttedEffect.h"
#include "terrain/RuntimeCircleClipper.h"

using engine::SceneNode;
using Thornvale::Commons::Controls::TouchManager;

namespace {

constexpr float kWonWindowDelay = 1.5f;

// BattleZones() returns a reference, so its empty answer has to be an object that outlives the
// call.
const std::vector<BattleZone*> kNoZones;

// The root owns the whole rig. The other three point at components inside that tree, so they stay
// valid when the root is moved into another owner and end with the tree.
struct CameraRig {
    std::unique_ptr<SceneNode> root;
    ArmyFollow* follow;
    CameraShaker* shaker;
    engine::Camera* camera;
};

// A template may open a level when, as its first section, its first recruits stand within the
// start's reach of the starting cave's floor (a section without recruits always may).
bool OpensLevel(const SectionData& section, const GameData& data) {
    // Measured from the section's centre, and read only when FirstRecruitsTop reports that there
    // are recruits.
    float top = 0.0f;
    if (!SectionPlaces::FirstRecruitsTop(section, data.army.recruit.spacing, top))
        return true;
    const StartData& start = data.sections.start;
    // Levels begin at height 0, so adding half the height turns a height about the section's
    // centre into one above its lower edge. With a top of 1, a height of 8 and a floor at -2, the
    // distance is 1 + 4 + 2 = 7, and the section may open a level when the reach is at least 7.
    return top + section.height * 0.5f - start.Floor() <= start.firstRecruitsReach;
}

// The rig moves along y (ArmyFollow); its child shakes (ShakeableTransform) and carries the lens.
// It looks along +z at the soil's front face and rides `lead` units above the army's front.
CameraRig MakeCameraRig(GuyPool& army, TouchManager& touch, const GameData& data) {
    const CameraData& c = data.camera;
    auto root = std::make_unique<SceneNode>("CameraRig");
    // The height is the sum of the cave's height, the follow distance and the extra start offset:
    // -3, 2 and 1 give 0. The negative z puts the lens in front of the soil, so a smaller z
    // anywhere in the scene means nearer to the viewer.
    root->SetPosition({0, data.sections.start.y + c.follow._distance + c.startAboveCave, -c.distance});
    auto* follow = root->AddComponent<ArmyFollow>();
    ContentParts::Tune(*follow, c.follow);
    // The start's picture keeps the whole starting cave in view.
    follow->_startFloor = data.sections.start.Floor();
    follow->_input = &touch;
    follow->_army = &army;
    // Following and shaking write to different nodes. On a single node the shake's offset would
    // mix with the position that the follow component steers.
    SceneNode* shake = root->CreateChild("Shake");
    auto* shakeable = shake->AddComponent<ShakeableTransform>();
    shakeable->maximumTranslationShake = c.maximumTranslationShake;
    shakeable->maximumAngularShake = c.maximumAngularShake;
    shakeable->_input = &touch;
    auto* shaker = shake->AddComponent<CameraShaker>();
    ContentParts::Tune(*shaker, c.shaker);
    auto* camera = shake->AddComponent<engine::Camera>();
    camera->background = data.colours.sky;
    shake->AddComponent<PaletteTint>()->_part = PaletteBand::Part::Sky;
    camera->framing.width = c.frameWidth;
    camera->framing.minHeight = c.frameMinHeight;
    // The depth equals the rig's distance from z = 0, the plane the level lies in. If the rig's z
    // changes, this has to change with it.
    camera->framing.depth = c.distance;
    // The lens is made last, on the child, so the follow component can only be given it here.
    follow->_camera = camera;
    return {std::move(root), follow, shaker, camera};
}

// Hands the tree to the caller and the manager inside it back through `touch`. The pointer is good
// only as long as the returned tree lives.
std::unique_ptr<SceneNode> MakeInput(TouchManager*& touch) {
    auto root = std::make_unique<SceneNode>("Input");
    touch = root->AddComponent<TouchManager>();
    return root;
}

// Makes the clipper that cuts the given terrain and a grass burst tied to it. Both nodes become
// children of `parent`, which owns them; the returned pointer is for wiring only. The game build
// switches the clipper off before adoption, the advert build leaves it as it is.
RuntimeCircleClipper* AddCarvingTool(SceneNode& parent, ClippableTerrain& terrain, const GameData& data) {
    const TerrainData& t = data.terrain;
    SceneNode* node = parent.CreateChild("CarvingTool");
    auto* clipper = node->AddComponent<RuntimeCircleClipper>();
    ContentParts::Tune(*clipper, t.tool);
    clipper->terrain = &terrain;
    // A burst of grass where the tool cuts near grass.
    SceneNode* burst = parent.CreateChild("GrassBurst");
    auto* particles = burst->AddComponent<engine::ParticleEffect>();
    particles->burstCount = t.grassBurst.burstCount;
    particles->speed = t.grassBurst.speed;
    particles->size = t.grassBurst.size;
    particles->lifetime = t.grassBurst.lifetime;
    particles->duration = t.grassBurst.lifetime;
    particles->gravity = {0, t.grassBurst.gravity, 0};
    particles->SetStartColor(data.colours.grass);
    burst->AddComponent<PaletteTint>()->_part = PaletteBand::Part::Grass;
    auto* grass = burst->AddComponent<GrassCuttedEffect>();
    ContentParts::Tune(*grass, t.grassEffect);
    // The effect refers to this one clipper, so a second carving tool would need a burst of its
    // own.
    grass->_grassCutter = clipper;
    return clipper;
}

// The final zone is the ordinary zone with a flag over its exit.
std::unique_ptr<SceneNode> MakeFinalZone(ArmyAssets& army, const GameData& data) {
    auto root = ZoneContent::MakeBattleZone(*army.goodGuys, *army.badGuys, data);
    root->SetName("FinalBattleZone");
    // MakeSounds finds this child by the name Flag and takes the particle effect from it for the
    // win. The name and the component have to stay in step with that lookup.
    SceneNode* flag = root->CreateChild("Flag");
    // Half the zone's height reaches its upper edge, and 0.6 more lifts the flag's centre above
    // it: a height of 4 would give 2.6. The negative z brings the flag in front of the zone.
    flag->SetLocalPosition({0, BattleZone::Height * 0.5f + 0.6f, -0.3f});
    auto* sprite = flag->AddComponent<engine::SpriteDisplay>();
    // The height follows from the picture's aspect, so the flag is not stretched: at an aspect of
    // 1.5 it would be 1.5 wide and 1 high.
    sprite->size = {1.5f, 1.5f / FieldArt::kFlagAspect};
    sprite->color = data.colours.flag;
    sprite->sprite = FieldArt::Flag();
    // Confetti thrown up from the flag when the last zone falls: the level is won.
    auto* confetti = flag->AddComponent<engine::ParticleEffect>();
    confetti->burstCount = 60;
    confetti->speed = 5.0f;
    confetti->launch = {0, 4.0f, 0};
    confetti->gravity = {0, -9.0f, 0};
    confetti->size = 0.18f;
    confetti->lifetime = 1.6f;
    confetti->duration = 1.6f;
    confetti->palette = {{1.0f, 0.85f, 0.2f, 1},
                         {0.95f, 0.3f, 0.35f, 1},
                         {0.3f, 0.75f, 1.0f, 1},
                         {0.45f, 0.9f, 0.4f, 1},
                         {1, 1, 1, 1}};
    confetti->ownSeed = 0x5eed;
    return root;
}

// Puts the audio source and its manager on one node and records the manager in the content. Both
// scenes get it through MakeCommon.
std::unique_ptr<SceneNode> MakeFeedback(GameContent& content) {
    const SoundsData& data = content.data->sounds;
    auto root = std::make_unique<SceneNode>("Feedback");
    auto* source = root->AddComponent<engine::AudioSource>();
    AudioManager* audio = root->AddComponent<AudioManager>();
    ContentParts::Tune(*audio, data.recruitNotes);
    audio->_audio = source;
    // The clip made from the recruit patch goes into the field named _blockDestroyed.
    audio->_blockDestroyed = engine::AudioClip::Synthesized("recruit", data.sounds.recruit);
    content.audio = audio;
    return root;
}

// The sounds of play go last, so that they hear a level end on the tick it happens (the game
// flow changes state in its late tick, before theirs).
std::unique_ptr<SceneNode> MakeSounds(GameContent& content) {
    // Reads the terrain, the final zone and the game manager from the content, so it has to run
    // after the steps that fill them. The clips are synthesised here from the sound bank, once for
    // each scene built.
    const SoundsData& data = content.data->sounds;
    auto root = std::make_unique<SceneNode>("Sounds");
    auto* sounds = root->AddComponent<GameSounds>();
    ContentParts::Tune(*sounds, data.play);
    const SoundBankData& bank = data.sounds;
    const auto clip = [](const char* name, const engine::SoundPatch& patch) {
        return engine::AudioClip::Synthesized(name, patch);
    };
    sounds->_dig = clip("dig", bank.dig);
    sounds->_clash = clip("clash", bank.clash);
    sounds->_death = clip("death", bank.death);
    sounds->_enemyDeath = clip("enemyDeath", bank.enemyDeath);
    sounds->_zoneTaken = clip("zoneTaken", bank.zoneTaken);
    sounds->_bridge = clip("bridge", bank.bridge);
    sounds->_rumble = clip("rumble", bank.rumble);
    sounds->_win = clip("win", bank.win);
    sounds->_loss = clip("loss", bank.loss);
    sounds->_press = clip("press", bank.press);
    sounds->_release = clip("release", bank.release);
    sounds->_countdown = clip("countdown", bank.countdown);
    sounds->_levelStart = clip("levelStart", bank.levelStart);
    sounds->_playMusic = std::make_shared<engine::Tune>(data.playMusic);
    sounds->_wonMusic = std::make_shared<engine::Tune>(data.wonMusic);
    sounds->_terrain = content.terrain;
    // The confetti flies when the level is won: the end rule may see the last enemy gone before
    // the final zone's own period notices its conquest.
    if (content.finalZone)
        sounds->_wonEffect =
            content.finalZone->Node().FindChild("Flag")->GetComponent<engine::ParticleEffect>();
    // The advert scene has neither a game manager nor a final zone, so there these fields stay
    // unset. In the game scene MakeFlow puts the states on the manager's own node, which is why
    // GetComponent on that node finds them.
    if (content.gameManager) {
        sounds->_gameManager = content.gameManager;
        sounds->_playState = content.gameManager->Node().GetComponent<PlayState>();
        sounds->_winState = content.gameManager->Node().GetComponent<WinState>();
        sounds->_looseState = content.gameManager->Node().GetComponent<LooseState>();
    }
    content.sounds = sounds;
    return root;
}

// Moves each tree into the scene in list order, which is what keeps the sounds last. Raw pointers
// taken into the trees earlier stay valid, because only the ownership changes.
void AdoptAll(engine::Scene& scene, std::vector<std::unique_ptr<SceneNode>>& trees) {
    for (auto& tree : trees)
        scene.Adopt(std::move(tree));
    // After the moves the list holds only null pointers, so it is emptied and cannot be adopted a
    // second time.
    trees.clear();
}

// What both modes share: assets, soil, input, camera, clock, feedback and the canvas. The trees
// are returned unadopted, so the caller can wire them before their creation hooks run.
std::vector<std::unique_ptr<SceneNode>> MakeCommon(engine::Scene& scene, GameContent& content) {
    // The assets come first: the soil is built from the block pool and the camera rig follows the
    // pool of good guys. Everything made here is also recorded in the content for the later steps.
    const GameData& data = *content.data;
    content.terrainAssets = TerrainContent::MakeAssets(scene, data);
    content.army = ArmyContent::MakeAssets(scene, data);
    std::vector<std::unique_ptr<SceneNode>> trees;

    auto terrain = TerrainContent::MakeTerrain(*content.terrainAssets.blocks, data.terrain);
    // The component pointer is taken before the tree is moved into the list, since the local owner
    // is null afterwards.
    content.terrain = terrain->GetComponent<ClippableTerrain>();
    trees.push_back(std::move(terrain));
    trees.push_back(TerrainContent::MakeSideWalls(data));

    trees.push_back(MakeInput(content.touch));
    // Here trees.back() is the input tree pushed just before. A tree pushed between the two lines
    // would become the parent of the carving tool instead.
    content.clipper = AddCarvingTool(*trees.back(), *content.terrain, data);

    CameraRig rig = MakeCameraRig(*content.army.goodGuys, *content.touch, data);
    content.armyFollow = rig.follow;
    content.cameraShaker = rig.shaker;
    content.camera = rig.camera;
    // Touch and camera refer to each other. The rig needs the touch manager when it is built, so
    // the camera is handed back in this second step.
    content.touch->_mainCamera = rig.camera;
    trees.push_back(std::move(rig.root));

    auto clock = std::make_unique<SceneNode>("UpdateClock");
    clock->AddComponent<UpdateClock>();
    clock->AddComponent<Thornvale::Commons::Miscellaneous::SingletonScene>(); // singletons live in this scene
    trees.push_back(std::move(clock));
    trees.push_back(MakeFeedback(content));

    auto canvas = InterfaceContent::MakeCanvas();
    // The canvas is still bare here. The callers add their windows through this pointer, after the
    // owning list has taken the tree.
    content.canvas = canvas.get();
    trees.push_back(std::move(canvas));
    return trees;
}

// The content owns the templates, and the level managers only point at their Section components.
// The tutorial template is kept apart from the list, so it has no entry among the weights and
// first levels by which the others are described.
void MakeSectionTemplates(GameContent& content, const GameData& data) {
    content.sectionTemplates = SectionContent::MakeSectionTemplates(*content.army.goodGuys, data);
    content.tutorialTemplate =
        SectionContent::MakeSection(data.sections.tutorial, *content.army.goodGuys, data);
}

// The army's size, over the army: white on a dark rim like the zones' counts, a little smaller.
ArmyCounter* AddArmyCounter(SceneNode& parent, GuyPool& army) {
    SceneNode* node = parent.CreateChild("ArmyCounter");
    node->SetPosition({0, 0, -0.5f});
    auto* counter = node->AddComponent<ArmyCounter>();
    // Two more links are made later: MakeWindows sets the window the counter is shown with, and
    // MakeFlow sets its place. Neither exists yet when the level is built.
    counter->_army = &army;
    SceneNode* labelNode = node->CreateChild("Count");
    auto* label = labelNode->AddComponent<engine::TextLabel>();
    label->fontSize = 90;
    label->outline = {0.1f, 0.1f, 0.16f, 1};
    label->staysInView = true;
    counter->_label = label;
    return counter;
}

// The seconds left to a beaten army, over everyone left: larger than the army's count above it
// and in a warning colour, so it reads as a different thing.
StallCountdown* AddStallCountdown(engine::Scene& scene, GameContent& content, const ArmyStallWatch& watch) {
    // This node is created directly in the scene and not in an unadopted tree, so both builds call
    // this after AdoptAll, when the level it watches already belongs to the scene.
    SceneNode* node = scene.CreateNode("StallCountdown");
    auto* countdown = node->AddComponent<StallCountdown>();
    // Only the address is kept. The watch lives in the end rule of the level's assembler, so the
    // level manager has to outlive the countdown.
    countdown->_watch = &watch;
    countdown->_army = content.army.goodGuys.get();
    countdown->_follow = content.armyFollow;
    countdown->_aboveArmy = 2.3f;
    SceneNode* labelNode = node->CreateChild("Seconds");
    labelNode->SetPosition({0, 0, -0.5f});
    auto* label = labelNode->AddComponent<engine::TextLabel>();
    label->fontSize = 110;
    label->color = {1.0f, 0.62f, 0.15f, 1};
    label->outline = {0.16f, 0.06f, 0.02f, 1};
    label->staysInView = true;
    // The label starts inactive, so no number is on show when the scene opens.
    labelNode->SetActive(false);
    countdown->_label = label;
    return countdown;
}

// The setting's colours follow the band of the level each start of `source` builds: the soil, the
// sky, the walls and the grass of the scene and of the templates their pools copy.
void AddPalette(SceneNode& parent, const GameContent& content, ABattleZoneSource& source) {
    auto* palette = parent.CreateChild("LevelPalette")->AddComponent<LevelPalette>();
    palette->_bands = content.data->colours.AllBands();
    // Known only through the ABattleZoneSource interface, so the same palette code serves the
    // game's level manager and the advert's.
    palette->_levelSource = &source;
    palette->_templates = {&content.terrainAssets.blocks->ObjectTemplate()->Node(),
                           content.terrainAssets.grass->ObjectTemplate(),
                           &content.army.battleZones->ObjectTemplate()->Node()};
}

// Builds the starting section, the army's spawner, the final zone, the supply of sections and the
// level manager under one root. It needs the pools, the soil, the camera's follow component and
// the section templates, so it runs after MakeCommon and MakeSectionTemplates.
std::unique_ptr<SceneNode> MakeLevel(GameContent& content) {
    const GameData& data = *content.data;
    auto root = std::make_unique<SceneNode>("Level");
    SceneNode* start = root->AdoptChild(SectionContent::MakeStartingSection(data));
    content.initialSection = start->GetComponent<Section>();
    SceneNode* spawnerNode = root->CreateChild("StartingArmy");
    // Uses the same start height as the camera rig, so that the army appears where the camera
    // begins. Moving one means moving the other.
    spawnerNode->SetPosition({0, data.sections.start.y, 0});
    auto* spawner = spawnerNode->AddComponent<AreaSpawner>();
    spawner->_pool = content.army.goodGuys.get();
    spawner->_count = data.sections.start.army;
    spawner->_radius = data.sections.start.armyRadius;
    content.initialGuys = spawner;

    SceneNode* finalZone = root->AdoptChild(MakeFinalZone(content.army, data));
    content.finalZone = finalZone->GetComponent<BattleZone>();

    SceneNode* builder = root->CreateChild("LevelBuilder");
    auto* supply = builder->AddComponent<SectionManager>();
    supply->_levelData = data.levels.table;
    supply->_defaultData = data.levels.defaultData;
    supply->_tutorialSection = content.tutorialTemplate->GetComponent<Section>();
    for (auto& section : content.sectionTemplates)
        supply->_sections.push_back(section->GetComponent<Section>());
    // The three lists run parallel to _sections: entry i of each has to describe template i. Both
    // loops therefore walk the templates in their data order, and skipping or reordering in only
    // one of them would give a section another one's weight and first level.
    for (const SectionData& section : data.sections.templates) {
        supply->_weights.push_back(section.weight);
        supply->_firstLevels.push_back(section.firstLevel);
        supply->_opensLevels.push_back(OpensLevel(section, data));
    }
    content.sectionManager = supply;
    auto* manager = builder->AddComponent<LevelManager>();
    manager->_terrain = content.terrain;
    manager->_battleZonePool = content.army.battleZones.get();
    manager->_initialSection = content.initialSection;
    manager->_finalZone = content.finalZone;
    manager->_beginLevelPos = {0, 0, 0};
    // The soldiers of both sides and the blood splats are registered as level pools. The battle
    // zone pool is not among them; the manager gets it through a field of its own.
    manager->_levelPools.Add(content.army.goodGuys.get());
    manager->_levelPools.Add(content.army.badGuys.get());
    manager->_levelPools.Add(content.army.bloodSplats.get());
    manager->_army = content.army.goodGuys.get();
    manager->_enemies = content.army.badGuys.get();
    content.levelManager = manager;
    // Points into the manager, so it lives exactly as long. The advert build sets the same field
    // from its own manager, which lets GameContent::BattleZones answer for either scene.
    content.level = &manager->Assembler();
    // The rig was built before there was a level manager, so the link is completed here.
    content.armyFollow->_levelManager = manager;
    AddPalette(*root, content, *manager);
    content.armyCounter = AddArmyCounter(*root, *content.army.goodGuys);
    return root;
}

// Adds the windows to the canvas and spreads their parts over the content for MakeFlow to connect.
// It needs the camera and the army counter, so it comes after MakeLevel.
void MakeWindows(GameContent& content) {
    // The order of the Add calls is also the order of stacking: what is added later lies on top.
    // Moving a block can therefore hide a dialog or put the flash over it.
    SceneNode& canvas = *content.canvas;
    WindowNodes game = InterfaceContent::AddGameWindow(canvas);
    content.gameWindow = game.window;
    // Under the dialogs, over the field and the bar: a zone that falls lights the screen up.
    engine::ScreenElement* flashElement = InterfaceContent::AddFlash(canvas);
    auto* flash = flashElement->Node().Parent()->AddComponent<ScreenFlash>();
    flash->_element = flashElement;
    content.levelText = game.label;
    content.restartLevelButton = game.button;
    // The camera frames the field below the in-play bar.
    std::vector<engine::ScreenElement*> elements;
    game.window->GetComponentsInChildren(elements, true);
    // When several elements are marked as a top bar, the last one found wins; when none is, the
    // cover is left as it was. MakeFlow reads this cover for the hints, so the windows have to be
    // finished before the flow.
    for (engine::ScreenElement* element : elements)
        if (element->topBar)
            content.camera->framing.cover = element;
    WonWindowNodes won = InterfaceContent::AddWonWindow(canvas);
    content.wonWindow = won.window;
    content.wonText = won.title;
    content.nextButton = won.button;
    auto* tally = won.window->AddComponent<WonTally>();
    tally->_savedLabel = won.saved;
    for (engine::ScreenElement* star : won.stars)
        tally->_stars.emplace_back(star);
    tally->_button = &won.button->Node();
    tally->_earned = InterfacePalette::kStarEarned;
    tally->_missing = InterfacePalette::kStarMissing;
    content.wonTally = tally;
    LostWindowNodes lost = InterfaceContent::AddLostWindow(canvas);
    content.lostWindow = lost.window;
    content.lostReason = lost.reason;
    content.retryButton = lost.button;
    TutorialHandNodes hand = InterfaceContent::AddTutorialHand(*game.window);
    auto* tutorial = hand.root->AddComponent<TutorialHand>();
    tutorial->_hand = hand.hand;
    tutorial->_startPos = hand.start;
    tutorial->_endPos = hand.end;
    tutorial->_speedSeconds = 1.4f;
    tutorial->_closeOnFirstTouch = true;
    hand.close->OnClick.Add<&TutorialHand::Close>(tutorial);
    content.tutorialHand = hand.root;
    content.digCaption = hand.caption;
    content.digClose = hand.closePlace;
    content.digHand = hand.hand;
    content.digHandStart = hand.start;
    content.digHandEnd = hand.end;
    // The counter belongs to the level's tree and not to the canvas, so it needs this link to be
    // shown together with the window.
    content.armyCounter->_shownWith = game.window;
    content.pauseButton = game.pauseButton;
    content.hintText = InterfaceContent::AddToast(*game.window);
    // Last, so that it lies over everything else.
    content.pauseWindow = InterfaceContent::AddPauseWindow(canvas);
    // Added after the pause window, so the map in turn lies over that.
    content.levelMap = InterfaceContent::AddLevelMap(canvas);
}

// Connects the pause window's buttons to a new GamePause on the flow node. The game manager and
// the progress manager have to be in the content already, because their pointers are bound to the
// buttons here; MakeFlow calls this only after adding both.
GamePause* AddPause(SceneNode& flow, const GameContent& content) {
    const PauseWindowNodes& nodes = content.pauseWindow;
    auto* pause = flow.AddComponent<GamePause>();
    pause->_window = nodes.window;
    pause->_soundLabel = nodes.soundLabel;
    pause->_musicLabel = nodes.musicLabel;
    pause->_vibrationLabel = nodes.vibrationLabel;
    content.pauseButton->OnClick.Add<&GamePause::Pause>(pause);
    nodes.resume->OnClick.Add<&GamePause::Resume>(pause);
    // Restart has two listeners, one that ends the pause and one that starts play. With the second
    // alone, the new attempt would begin while the game was still paused.
    nodes.restart->OnClick.Add<&GamePause::Resume>(pause);
    nodes.restart->OnClick.Add<&GameManager::Play>(content.gameManager);
    // The toggles below report to the pause component, which announces a change through this
    // event. The progress manager hears of it without being tied to the single buttons.
    pause->OnSettingsChanged.Add<&ProgressManager::SettingsChanged>(content.progress);
    nodes.sound->OnClick.Add<&GamePause::ToggleSound>(pause);
    nodes.music->OnClick.Add<&GamePause::ToggleMusic>(pause);
    nodes.vibration->OnClick.Add<&GamePause::ToggleVibration>(pause);
    return pause;
}

// Puts the data, the states, the manager and their helpers on one node. Pointers are copied from
// the content at this moment, so anything MakeLevel or MakeWindows sets after this call would not
// reach the components.
std::unique_ptr<SceneNode> MakeFlow(GameContent& content) {
    auto root = std::make_unique<SceneNode>("GameFlow");
    content.playerData = root->AddComponent<PlayerDataManager>();
    content.progress = root->AddComponent<ProgressManager>();
    auto* play = root->AddComponent<PlayState>();
    play->_clipper = content.clipper;
    play->_initialGuys = content.initialGuys;
    play->_levelManager = content.levelManager;
    play->_dataManager = content.playerData;
    play->_gameWindow = content.gameWindow;
    play->_tutorialHand = content.tutorialHand;
    play->_levelText = content.levelText;
    auto* win = root->AddComponent<WinState>();
    win->_gameWonWindow = content.wonWindow;
    win->_dataManager = content.playerData;
    win->_uiWindowDelay = kWonWindowDelay;
    win->_levelText = content.wonText;
    win->_levelManager = content.levelManager;
    win->_camera = content.camera;
    auto* lost = root->AddComponent<LooseState>();
    lost->_gameLostWindow = content.lostWindow;
    lost->_levelManager = content.levelManager;
    lost->_camera = content.camera;
    content.gameManager = root->AddComponent<GameManager>();
    // Called only now because it binds buttons to the game manager set on the line before.
    content.pause = AddPause(*root, content);
    auto* result = root->AddComponent<LevelResult>();
    result->_level = content.level;
    result->_army = content.army.goodGuys.get();
    result->_enemies = content.army.badGuys.get();
    result->_progress = content.progress;
    result->_tally = content.wonTally;
    result->_lostReason = content.lostReason;
    content.levelResult = result;
    auto* hints = root->AddComponent<HintsOnce>();
    hints->_progress = content.progress;
    hints->_digHint = content.tutorialHand;
    hints->_playing = content.gameWindow;
    // The content keeps the label, while the toast as a whole is the label's parent node.
    hints->_toast = content.hintText->Node().Parent();
    hints->_toastText = content.hintText;
    hints->_title = &content.levelText->Node();
    hints->_camera = content.camera;
    hints->_digCaption = content.digCaption;
    hints->_digClose = content.digClose;
    hints->_bar = content.camera->framing.cover;
    hints->_digHand = content.digHand->GetComponent<engine::ScreenElement>();
    hints->_digStart = content.digHandStart->GetComponent<engine::ScreenAnchor>();
    hints->_digEnd = content.digHandEnd->GetComponent<engine::ScreenAnchor>();
    hints->_armyCount = content.armyCounter->_label;
    hints->_level = content.level;
    content.hints = hints;
    auto* beside = root->AddComponent<ArmyCountBeside>();
    beside->_armyCount = content.armyCounter->_label;
    beside->_level = content.level;
    auto* place = root->AddComponent<ArmyCountPlace>();
    place->_army = content.army.goodGuys.get();
    place->_level = content.level;
    // Completes the counter made in MakeLevel, whose place component exists only from here on.
    content.armyCounter->_place = place;
    auto* start = root->AddComponent<StartScreen>();
    const LevelMapNodes& map = content.levelMap;
    start->_window = map.window;
    // The map's buttons, numbers and stars are parallel arrays: index i takes one entry from each.
    // The finished entry is copied into the list, so the local one may go at the end of the round.
    for (int i = 0; i < LevelMapNodes::kLevels; ++i) {
        StartScreen::LevelButton level{map.levels[i], map.numbers[i], {}};
        for (engine::ScreenElement* star : map.stars[i])
            level.stars.emplace_back(star);
        start->_levels.push_back(level);
    }
    start->_dataManager = content.playerData;
    start->_progress = content.progress;
    start->_gameManager = content.gameManager;
    start->_hiddenWhileOpen = content.tutorialHand;
    start->_earned = InterfacePalette::kStarEarned;
    start->_missing = InterfacePalette::kStarMissing;
    map.resume->OnClick.Add<&StartScreen::Close>(start);
    content.startScreen = start;
    // Next, retry and restart all call the same Play, so the button itself does not say which
    // level follows.
    content.nextButton->OnClick.Add<&GameManager::Play>(content.gameManager);
    content.retryButton->OnClick.Add<&GameManager::Play>(content.gameManager);
    content.restartLevelButton->OnClick.Add<&GameManager::Play>(content.gameManager);
    return root;
}

// The content with every level made of the one section template `name` and a zone.
std::shared_ptr<const GameData> OnlySection(const GameData& data, const std::string& name) {
    // Works on a full copy, so the data passed in, which may be the shared shipped content, stays
    // unchanged.
    auto only = std::make_shared<GameData>(data);
    // Found in `data` and not in the copy. Replacing the copy's templates below therefore leaves
    // this pointer valid for the second read, when the tutorial is set.
    const SectionData* section = data.sections.Find(name);
    // An unknown name ends the build with an exception. The data is chosen before any node is
    // made, so the scene has not been touched by then.
    if (!section)
        throw std::invalid_argument("no section template is named \"" + name + "\"");
    only->sections.templates = {*section};
    only->sections.templates.front().firstLevel = 2;
    only->sections.tutorial = *section;
    // With the table empty, the default data is all that remains to describe a level.
    only->levels.table.clear();
    only->levels.defaultData = LevelData(1, 1);
    return only;
}

// A hand-made level's sections join the templates under names of their own, with no weight, so
// no table level picks them.
std::string HandMadeName(std::size_t piece) {
    // The number is the piece's index in the whole level, zones included. For a section, a zone
    // and a section the names are HandMade-0 and HandMade-2.
    return "HandMade-" + std::to_string(piece);
}

std::shared_ptr<const GameData> WithHandMadeSections(std::shared_ptr<const GameData> data,
                                                     const HandMadeLevel* level) {
    // Without a hand-made level the same pointer goes back and nothing is copied.
    if (!level)
        return data;
    auto with = std::make_shared<GameData>(*data);
    // Zones have no template and are passed over, but they still use up an index. Describe counts
    // in the same way, and that is what makes its names match the ones given here; numbering only
    // the sections would break the match.
    for (std::size_t i = 0; i < level->pieces.size(); ++i) {
        if (level->pieces[i].zone)
            continue;
        SectionData section = level->pieces[i].section;
        section.name = HandMadeName(i);
        section.weight = 0;
        with->sections.templates.push_back(std::move(section));
    }
    return with;
}

// Turns the pieces, in their order, into the description that the level manager takes as its fixed
// level. Zones carry their enemy count, while sections are named by HandMadeName and bring their
// height and recruits along.
LevelDescription Describe(const HandMadeLevel& level) {
    LevelDescription description;
    description.startingArmy = level.army;
    description.band = level.band;
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const HandMadePiece& piece = level.pieces[i];
        if (piece.zone)
            description.StackZone(piece.enemies);
        else
            description.StackSection(HandMadeName(i), piece.section.height, piece.section.Recruits());
    }
    return description;
}

std::shared_ptr<const GameData> ChooseData(const GameSceneOptions& options) {
    // The caller's data wins over the shipped content. The steps below return either the same
    // pointer or a changed copy, so shared data is never written to.
    std::shared_ptr<const GameData> data = options.data ? options.data : ShippedContent::Shared();
    data = WithHandMadeSections(std::move(data), options.handMade.get());
    return options.onlySection.empty() ? data : OnlySection(*data, options.onlySection);
}

} // namespace

// Returns a reference to the assembler's own list, or to the constant empty one while no level has
// been built.
const std::vector<BattleZone*>& GameContent::BattleZones() const {
    return level ? level->BattleZones() : kNoZones;
}

// Does nothing without a canvas. Both builds call it at the very end, when all the windows exist
// and the canvas belongs to the scene.
void GameContent::LayOutInterface(engine::Scene& scene) const {
    if (canvas)
        InterfaceContent::LayOut(*canvas, scene.Screen());
}

std::unique_ptr<GameContent> BuildGameScene(engine::Scene& scene, const GameSceneOptions& options) {
    // The steps below build on one another: the windows link to the level's army counter, the flow
    // connects level and windows, and the sounds look up the flow's states.
    auto content = std::make_unique<GameContent>();
    content->data = ChooseData(options);
    std::vector<std::unique_ptr<SceneNode>> trees = MakeCommon(scene, *content);
    MakeSectionTemplates(*content, *content->data);
    trees.push_back(MakeLevel(*content));
    MakeWindows(*content);
    // The carving tool waits for the play state to turn it on.
    content->clipper->SetEnabled(false);
    trees.push_back(MakeFlow(*content));
    // The options are written before adoption, because the creation hooks run then and have to
    // find the seed and the start level in place.
    content->sectionManager->_seed = options.levelSeed;
    content->playerData->_startLevel = options.startLevel;
    if (options.handMade) {
        content->levelManager->_fixedLevel = Describe(*options.handMade);
        // A fixed level starts at level 1 or above: 0 is raised to 1, while 5 stays 5.
        content->playerData->_startLevel = std::max(1, options.startLevel);
    }
    trees.push_back(MakeSounds(*content));
    AdoptAll(scene, trees);
    content->stallCountdown =
        AddStallCountdown(scene, *content, content->levelManager->Assembler().EndRule().StallWatch());
    content->LayOutInterface(scene);
    return content;
}

// Shares the common trees with the game but has no flow, no final zone and no game window. Its own
// manager restarts the level from the death screen's button. The caller owns the returned content,
// as with BuildGameScene.
std::unique_ptr<GameContent> BuildAdvertScene(engine::Scene& scene, const GameSceneOptions& options) {
    auto content = std::make_unique<GameContent>();
    content->data = ChooseData(options);
    const GameData& data = *content->data;
    std::vector<std::unique_ptr<SceneNode>> trees = MakeCommon(scene, *content);
    MakeSectionTemplates(*content, data);

    // The advert level starts with a cave of its own, where the army stands: in rows round the
    // centre of the start section's first circle (the section's centre when it has none).
    const SectionData& startSection = data.sections.advertStart;
    // Placed in front, so that the advert's start section is the first entry of the list the
    // manager receives below.
    content->sectionTemplates.insert(
        content->sectionTemplates.begin(),
        SectionContent::MakeSection(startSection, *content->army.goodGuys, data));
    const engine::Vec2 caveCentre =
        startSection.circles.empty() ? engine::Vec2{} : startSection.circles.front().centre;
    // The circle's centre is relative to the section's centre, and half the height moves it to a
    // level whose lower edge is at 0. A centre of (1, -1) in a section 10 high gives (1, 4); with
    // a radius of 2.5 the floor lies at 1.5. Without a circle there is no floor, and minus
    // infinity puts the limit below every height.
    const engine::Vec2 armyPlace = caveCentre + engine::Vec2{0, startSection.height * 0.5f};
    // The advert's army starts in its first section's cave, whose floor its start keeps in view.
    content->armyFollow->_startFloor = startSection.circles.empty()
                                           ? -std::numeric_limits<float>::infinity()
                                           : armyPlace.y - startSection.circles.front().radius;
    auto level = std::make_unique<SceneNode>("AdvertLevel");
    SceneNode* spawns = level->CreateChild("ArmySpawns");
    for (engine::Vec2 place :
         SectionPlaces::RecruitPlaces({armyPlace, data.sections.start.army}, data.army.recruit.spacing)) {
        SceneNode* point = spawns->CreateChild("Spawn");
        point->SetPosition({place.x, place.y, 0});
        auto* spawn = point->AddComponent<GuySpawn>();
        spawn->_pool = content->army.goodGuys.get();
        // Building the scene does not by itself put the army in place. The manager receives the
        // parent of these points as _debugSpawns.
        spawn->_spawnOnCreation = false;
    }

    WindowNodes death =
        InterfaceContent::AddDialog(*content->canvas, "DeathScreen", InterfaceContent::kDeathText,
                                    InterfaceContent::kRetryText, InterfacePalette::kStop);
    content->deathScreen = death.window;
    content->restartButton = death.button;
    content->deathReason = InterfaceContent::AddReasonLabel(*death.window);

    auto* manager = level->AddComponent<AdLevelManager>();
    ContentParts::Tune(*manager, data.sections.advert);
    // The camera follows this level's zones and goes home at its every start.
    content->armyFollow->_levelManager = manager;
    manager->_deathScreen = death.window;
    manager->_guys = content->army.goodGuys.get();
    manager->_badGuys = content->army.badGuys.get();
    manager->_debugSpawns = spawns;
    manager->_blood = content->army.bloodSplats.get();
    for (auto& section : content->sectionTemplates)
        manager->_sectionTemplates.push_back(section->GetComponent<Section>());
    manager->_terrain = content->terrain;
    // The death screen says why, in the lost window's words.
    engine::TextLabel* reason = content->deathReason;
    // The handler below copies this pointer and the label's, so the pool and the label have to
    // live as long as the level can still end.
    const GuyPool* enemies = content->army.badGuys.get();
    // The count is read when the level ends, not when the scene is built. A won level leaves the
    // text as it was.
    manager->Assembler().OnLevelEnded.Add(reason, [reason, enemies](const LevelOutcome& outcome) {
        if (!outcome.won)
            reason->text =
                LevelResult::ReasonText(outcome.reason, static_cast<int>(enemies->Pooled().Count()));
    });
    // This manager works from the zone template itself, while the game's level manager is given
    // the pool.
    manager->_battleZoneTemplate = content->army.battleZones->ObjectTemplate();
    manager->_beginLevelPos = {0, 0, 0};
    content->adLevelManager = manager;
    AddPalette(*level, *content, *manager);
    content->level = &manager->Assembler();
    content->restartButton->OnClick.Add<&AdLevelManager::Restart>(manager);

    // Added after the death screen, so the hand lies over it.
    SceneNode* handNode = InterfaceContent::AddHandImage(*content->canvas, "AdHand");
    auto* adHand = level->AddComponent<AdHand>();
    adHand->_input = content->touch;
    adHand->_hand = handNode;
    // Only the ownership moves: `manager` still points into the tree and is used again for the
    // countdown after adoption.
    trees.push_back(std::move(level));
    trees.push_back(MakeSounds(*content));
    AdoptAll(scene, trees);
    content->stallCountdown = AddStallCountdown(scene, *content, manager->Assembler().EndRule().StallWatch());
    content->LayOutInterface(scene);
    return content;
}
