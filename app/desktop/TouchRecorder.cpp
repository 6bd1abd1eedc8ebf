/*
 * Appends each frame's touches to a timeline that Save writes out; touchless frames add nothing.
 */
#include "app/desktop/TouchRecorder.h"

void TouchRecorder::Record(std::int64_t frame, const engine::Input& input) {
    for (int i = 0; i < input.TouchCount(); ++i)
        _timeline.Append(frame, input.GetTouch(i));
}

bool TouchRecorder::Save() const {
    return _timeline.Save(_file.string());
}
