#pragma once
// The pool of ordinary battle zones, reused by the level builder from level to level.
#include "army/BattleZone.h"
#include "commons/pools/AObjectPool.h"

class BattleZonePool : public Thornvale::Commons::Pools::AObjectPool<BattleZone> {};
