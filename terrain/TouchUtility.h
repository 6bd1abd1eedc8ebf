#pragma once
// The touches the touch input reports this frame.
#include "engine/input/Input.h"

class TouchUtility {
public:
    TouchUtility() = delete;
    static int TouchCount(const engine::Input& input) { return input.TouchCount(); }
    static engine::Touch GetTouch(const engine::Input& input, int index) { return input.GetTouch(index); }
};
