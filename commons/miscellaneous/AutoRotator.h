#pragma once
// Spins its object at a constant rate about one world axis.
#include <cstdint>

#include "engine/scene/Component.h"

namespace Thornvale::Commons::Miscellaneous {

class AutoRotator : public engine::Component {
    ENGINE_COMPONENT(AutoRotator)
public:
    enum class Axis : std::int32_t { x = 0, y = 1, z = 2 };

    // --- designer values ---
    float _rotationSpeed = 0.0f; // degrees per second
    Axis _axis = Axis::x;

protected:
    void OnFrame() override;
};

} // namespace Thornvale::Commons::Miscellaneous
