#pragma once
// The pool asset of plain scene objects: the grass decorations along the soil's edges.
#include "commons/pools/AObjectPool.h"
#include "engine/scene/SceneNode.h"

class TransformPool : public Thornvale::Commons::Pools::AObjectPool<engine::SceneNode> {
public:
    TransformPool() = default;
};
