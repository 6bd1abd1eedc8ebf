#pragma once
// Pictures of the screen-space interface, painted in code: the tutorial's pointing hand and the
// rounded faces of windows, buttons and captions.
#include <memory>

#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

class InterfaceArt {
public:
    // Where the tip of the hand's finger lies in its picture (fractions, from the bottom-left).
    static constexpr engine::Vec2 kHandFingertip{0.45f, 0.95f};

    // A hand pointing up with its index finger, a cuff at the wrist.
    static const std::shared_ptr<engine::Texture>& Hand();
    // A five-pointed star, white with a dark rim (tinted by its element's colour: gold when earned).
    static const std::shared_ptr<engine::Texture>& Star();
    // A white box with rounded corners and a lighter rim along its top, `size` reference pixels
    // (one picture per size, painted once); tinted by its element's colour.
    static std::shared_ptr<engine::Texture> RoundedFace(engine::Vec2 size);
};
