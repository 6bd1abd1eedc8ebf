#pragma once
// A marker that guy templates may carry on a figure part; it has no behaviour of its own.
#include "engine/scene/Component.h"

class Rotator : public engine::Component {
    ENGINE_COMPONENT(Rotator)
};
