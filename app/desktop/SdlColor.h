#pragma once
// Engine float colours as SDL byte colours.
#include <algorithm>

#include <SDL.h>

#include "engine/math/Color.h"

inline Uint8 ColorByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

inline SDL_Color ToSdlColor(engine::Rgba c) {
    return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

// `c` with its colour channels (not alpha) multiplied by `light`.
inline SDL_Color ToSdlColor(engine::Rgba c, float light) {
    return {ColorByte(c.r * light), ColorByte(c.g * light), ColorByte(c.b * light), ColorByte(c.a)};
}
