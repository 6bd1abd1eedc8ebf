#pragma once
// Builds the battle zone template from its designer data (ZoneData, the soldiers' radius, the
// soil's width, ColoursData): the pit cut into the soil, the walls beside it, the barrier and the
// bridge over the way out, the count display and the conquest effect.
#include <memory>

#include "army/GuyPool.h"
#include "content/GameData.h"
#include "content/loading/ShippedContent.h"
#include "engine/scene/SceneNode.h"

class ZoneContent {
public:
    // A zone Width x Height centred on its origin; its enemies come from `enemies`, and the guys of
    // `army` engage in it.
    static std::unique_ptr<engine::SceneNode> MakeBattleZone(GuyPool& army, GuyPool& enemies,
                                                             const GameData& data = ShippedContent::Data());
};
