#pragma once
// Whatever lays out a level's battle zones and lets others read them, lowest first: the level
// manager in the game, the advert builder in the advert mode. The camera follows through this,
// so it has one place to ask whichever mode it runs in.
#include <vector>

#include "engine/scene/Component.h"

class BattleZone;
class LevelAssembler;

class ABattleZoneSource : public engine::Component {
public:
    // The level's zones, lowest first; a live view.
    virtual const std::vector<BattleZone*>& BattleZones() const = 0;
    // The level being built and played: its pieces and its events.
    virtual LevelAssembler& Assembler() = 0;
};
