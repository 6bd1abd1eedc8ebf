#pragma once
// The pool asset that hands out the terrain's soil blocks.
#include "commons/pools/AObjectPool.h"
#include "terrain/DestructibleBlock.h"

class BlockPool : public Thornvale::Commons::Pools::AObjectPool<DestructibleBlock> {
public:
    BlockPool() = default;
};
