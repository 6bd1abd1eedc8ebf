/*
 * Lays a translucent black sheet over what the target already holds, then writes two lines around
 * the middle, sized afresh from the output on each call.
 */
#include "app/desktop/PauseScreen.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/TextRenderer.h"

namespace {
constexpr Uint8 kDimAlpha = 150;
// Text sizes in parts of the screen's short side, so the notice reads the same on any shape.
constexpr float kTitleShare = 0.11f;
// On a 720 x 1280 screen the title comes out at 79 pixels and this line at 36.
constexpr float kHintShare = 0.05f;
} // namespace

void PauseScreen::Draw(SDL_Renderer* target, TextRenderer* text) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target, &width, &height);
    // Without blending the fill would ignore its alpha and paint the last frame solid black.
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target, 0, 0, 0, kDimAlpha);
    SDL_RenderFillRect(target, nullptr);
    if (!text)
        return;
    const float shortSide = static_cast<float>(std::min(width, height));
    const float centreX = static_cast<float>(width) * 0.5f, centreY = static_cast<float>(height) * 0.5f;
    const int titleSize = static_cast<int>(std::lround(shortSide * kTitleShare));
    const int hintSize = static_cast<int>(std::lround(shortSide * kHintShare));
    text->Draw(kTitle, titleSize, {centreX, centreY}, engine::TextAlign::LowerCenter, {1, 1, 1, 1});
    text->Draw(kHowToGoOn, hintSize, {centreX, centreY + static_cast<float>(hintSize)},
               engine::TextAlign::UpperCenter, {1, 0.85f, 0.4f, 1});
}
