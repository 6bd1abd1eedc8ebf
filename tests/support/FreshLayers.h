#pragma once
// The physics layer table as a program starts with it ("Default" only, every layer colliding)
// for the life of this object, and again after it, so one case's layers never leak into the next.
#include "engine/physics/Layers.h"

class FreshLayers {
public:
    FreshLayers() { engine::Layers::Reset(); }
    ~FreshLayers() { engine::Layers::Reset(); }
    FreshLayers(const FreshLayers&) = delete;
    FreshLayers& operator=(const FreshLayers&) = delete;
};
