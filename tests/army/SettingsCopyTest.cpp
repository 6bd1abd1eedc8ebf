// The battle zone's designer values survive a template copy whole.
#include <gtest/gtest.h>

#include "army/BattleZone.h"
#include "army/GuyPool.h"
#include "support/SettingsCopy.h"

TEST(SettingsCopy, TheBattleZoneKeepsItsDesignerValuesInACopy) {
    BattleZone::Settings zone;
    zone._maxGuysPerRow = 7;
    zone._distanceBetweenGuys = 0.8f;
    // The three pools carry different numbers, so a copy that dropped one, changed their order or
    // mixed up the two sides can be told apart from a whole one.
    zone._goodGuys = {StandIn<GuyPool>(1), StandIn<GuyPool>(2)};
    zone._badGuys = StandIn<GuyPool>(3);
    zone._yOffset = 1.5f;
    zone._engageZoneSize = {6, 9};
    zone._targetUpdateFrequenceSeconds = 0.5f;
    ExpectSettingsSurviveCopy<BattleZone>(zone);
}
