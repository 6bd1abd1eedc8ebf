#pragma once
// The pool asset of the blocks' edge colliders.
#include "commons/pools/AObjectPool.h"
#include "engine/physics/EdgeCollider2D.h"

class EdgePool : public Thornvale::Commons::Pools::AObjectPool<engine::EdgeCollider2D> {
public:
    EdgePool() = default;
};
