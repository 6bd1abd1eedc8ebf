#include "feedback/LevelPalette.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "army/BattleZonePool.h"
#include "commons/utilities/SerializationUtility.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "feedback/PaletteTint.h"
#include "flow/PlayerData.h"
#include "level/LevelManager.h"
#include "support/GameWorld.h"
#include "terrain/BlockPool.h"
#include "terrain/TransformPool.h"

using Part = PaletteBand::Part;

namespace {

// What a tinted node shows: its mesh, sprite or background colour.
engine::Rgba Shown(const PaletteTint& tint) {
    const engine::SceneNode& node = tint.Node();
    if (const auto* mesh = node.GetComponent<engine::MeshDisplay>())
        return mesh->color;
    if (const auto* sprite = node.GetComponent<engine::SpriteDisplay>())
        return sprite->color;
    if (const auto* camera = node.GetComponent<engine::Camera>())
        return camera->background;
    return {};
}

// Every tinted display of the scene and of the pools' templates shows `band`; returns how many of
// each part there are, so a test can tell that the soil, the sky, walls and grass were all seen.
std::map<Part, int> ExpectSetting(const GameWorld& world, const PaletteBand& band) {
    std::vector<PaletteTint*> tints;
    world.scene->FindComponents(tints);
    const GameContent& c = *world.content;
    c.terrainAssets.blocks->ObjectTemplate()->Node().GetComponentsInChildren(tints, true);
    c.terrainAssets.grass->ObjectTemplate()->GetComponentsInChildren(tints, true);
    c.army.battleZones->ObjectTemplate()->Node().GetComponentsInChildren(tints, true);
    std::map<Part, int> parts;
    for (const PaletteTint* tint : tints) {
        ++parts[tint->_part];
        if (tint->Node().GetComponent<engine::ParticleEffect>())
            continue; // a burst's start colour is not readable; it is set like the others
        EXPECT_EQ(Shown(*tint), band.Colour(tint->_part))
            << tint->Node().Name() << " in the band from level " << band.firstLevel;
    }
    return parts;
}

void PlayToTheLevelsEnd(GameWorld& world) {
    world.Frames(1);
    while (!world.content->levelManager->LevelComplete())
        world.Frames(1);
}

} // namespace

TEST(LevelPalette, ALevelIsPlayedInTheLastBandThatStartsAtOrBeforeIt) {
    const std::vector<PaletteBand> bands{{1}, {6}, {16}};
    const struct {
        int level;
        std::size_t band;
    } cases[] = {{0, 0}, {1, 0}, {5, 0}, {6, 1}, {15, 1}, {16, 2}, {1000000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelPalette::BandOf(bands, c.level), c.band) << "level " << c.level;
    EXPECT_EQ(LevelPalette::BandOf({{1}}, 50), 0u);
}

// The setting follows the band of each level started, the soil blocks, the grass, the walls of the
// zones (copied from the pool after the change too), the soil's side stone and the sky; a level of
// the first band afterwards brings the first colours back.
TEST(LevelPaletteInTheGame, EachLevelStartColoursTheSettingInItsLevelsBand) {
    GameWorld world{false};
    Thornvale::Commons::Utilities::SerializationUtility::SaveToPersistentDataPath("player.data",
                                                                                  PlayerData{16});
    world.Build();
    PlayToTheLevelsEnd(world);
    const std::vector<PaletteBand> bands = world.content->data->colours.AllBands();
    ASSERT_GE(bands.size(), 3u);
    const PaletteBand& sixteenth = bands[LevelPalette::BandOf(bands, 16)];
    ASSERT_NE(sixteenth.soil, bands.front().soil);
    const std::map<Part, int> parts = ExpectSetting(world, sixteenth);
    EXPECT_GT(parts.at(Part::Soil), 100) << "every soil block";
    EXPECT_EQ(parts.at(Part::Sky), 1);
    EXPECT_GE(parts.at(Part::Wall), 2 + 2 * 2) << "the soil's sides and two walls a zone";
    EXPECT_GT(parts.at(Part::Grass), 10);

    world.content->levelManager->BeginLevel(1, 10);
    while (!world.content->levelManager->BuildNextPiece()) {
    }
    world.Frames(2);
    ExpectSetting(world, bands.front());
}
