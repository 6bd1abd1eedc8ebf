#pragma once
// Pictures of the screen-space interface, painted in code: the tutorial's pointing hand and the
// rounded faces of buttons and captions, and the plain ones of windows.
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
    // The same box in one shade: a window's face. Across a whole window the lit rim's edge reads
    // as a seam through its contents rather than as light.
    static std::shared_ptr<engine::Texture> RoundedPanel(engine::Vec2 size);

private:
    static std::shared_ptr<engine::Texture> PaintRoundedBox(engine::Vec2 size, bool litFromAbove);
};
