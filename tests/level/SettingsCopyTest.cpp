// Every level component's designer values survive a template copy whole.
#include <gtest/gtest.h>

#include "army/BattleZone.h"
#include "army/BattleZonePool.h"
#include "army/BloodSplatPool.h"
#include "army/GuyPool.h"
#include "commons/controls/TouchManager.h"
#include "engine/scene/SceneNode.h"
#include "level/AdHand.h"
#include "level/AdLevelManager.h"
#include "level/LevelManager.h"
#include "level/Section.h"
#include "level/SectionManager.h"
#include "support/SettingsCopy.h"
#include "terrain/ClippableTerrain.h"

// The helper rejects settings equal to the defaults as a whole, not field by field. A field left
// at its default here could be dropped by a copy unnoticed, so give each new setting an unusual
// value.
TEST(SettingsCopy, EveryLevelComponentKeepsItsDesignerValuesInACopy) {
    ClippableTerrain terrain;
    Section section;
    BattleZone zone;
    engine::SceneNode node("Node");
    Thornvale::Commons::Controls::TouchManager touch;

    LevelManager::Settings level;
    level._terrain = &terrain;
    // StandIn turns the number into a distinct address, 1 into 64 and 2 into 128, that must never
    // be dereferenced. Different numbers let the comparison tell apart pointers of the same type,
    // such as _army and _enemies below.
    level._battleZonePool = StandIn<BattleZonePool>(1);
    level._initialSection = &section;
    level._finalZone = &zone;
    level._beginLevelPos = {1, 2, 3};
    level._levelPools.Add(StandIn<GuyPool>(2));
    level._army = StandIn<GuyPool>(3);
    level._enemies = StandIn<GuyPool>(4);
    ExpectSettingsSurviveCopy<LevelManager>(level);

    AdLevelManager::Settings advert;
    advert._deathScreen = &node;
    advert._guys = StandIn<GuyPool>(5);
    advert._badGuys = StandIn<GuyPool>(6);
    advert._debugSpawns = &node;
    advert._blood = StandIn<BloodSplatPool>(7);
    advert._battleZoneBadGuysCount = 8;
    // The same section twice is enough: a copy that lost an entry would differ in length.
    advert._sectionTemplates = {&section, &section};
    advert._terrain = &terrain;
    advert._battleZoneTemplate = &zone;
    advert._battleZoneCount = 3;
    advert._betweenSectionsCount = 4;
    advert._beginLevelPos = {5, 6, 7};
    advert._stalledArmySeconds = 3;
    ExpectSettingsSurviveCopy<AdLevelManager>(advert);

    Section::Settings piece;
    // Differs from the default height of 20, without which the helper's first assertion would stop
    // the check.
    piece._height = 12;
    ExpectSettingsSurviveCopy<Section>(piece);

    SectionManager::Settings supply;
    // Two entries with different numbers throughout, so a lost, swapped or merged entry makes the
    // comparison fail.
    supply._levelData = {{5, {2, 1}}, {9, {3, 2}}};
    supply._defaultData = {4, 2};
    supply._tutorialSection = &section;
    supply._sections = {&section};
    supply._weights = {2.5f};
    supply._firstLevels = {6};
    supply._seed = 77;
    ExpectSettingsSurviveCopy<SectionManager>(supply);

    AdHand::Settings hand;
    hand._input = &touch;
    hand._hand = &node;
    ExpectSettingsSurviveCopy<AdHand>(hand);
}
