// The soil's designer values survive a template copy whole.
#include <gtest/gtest.h>

#include "support/SettingsCopy.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"

// The two resolutions differ (6 and 150), and so do the numbers given to StandIn for the block's
// two pools (2 and 3), so a copy that mixed up such a pair would not match its source.
TEST(SettingsCopy, TheSoilKeepsItsDesignerValuesInACopy) {
    ClippableTerrain::Settings terrain;
    terrain._blockSize = 1.5f;
    terrain._simplifyEpsilonPercent = 2;
    terrain._resolutionX = 6;
    terrain._resolutionY = 150;
    terrain._depth = 3;
    terrain._pool = StandIn<BlockPool>(1);
    ExpectSettingsSurviveCopy<ClippableTerrain>(terrain);

    DestructibleBlock::Settings block;
    block._grassPool = StandIn<TransformPool>(2);
    block._pool = StandIn<EdgePool>(3);
    ExpectSettingsSurviveCopy<DestructibleBlock>(block);
}
