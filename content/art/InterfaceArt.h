#pragma once
// Pictures of the screen-space interface, painted in code: the tutorial's pointing hand.
#include <memory>

#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

class InterfaceArt {
public:
    // Where the tip of the hand's finger lies in its picture (fractions, from the bottom-left).
    static constexpr engine::Vec2 kHandFingertip{0.45f, 0.95f};

    // A hand pointing up with its index finger, a cuff at the wrist.
    static const std::shared_ptr<engine::Texture>& Hand();
};
