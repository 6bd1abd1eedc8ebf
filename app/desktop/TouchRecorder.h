#pragma once
// Records the finger of every frame into a touch timeline file (the format the headless runner and
// a replay read), so a good run can be shown again.
#include <cstdint>
#include <filesystem>

#include "engine/input/TouchTimeline.h"

class TouchRecorder {
public:
    explicit TouchRecorder(std::filesystem::path file) : _file(std::move(file)) {}

    // Adds the touches `input` holds for frame `frame` (frames must come in increasing order).
    void Record(std::int64_t frame, const engine::Input& input);
    // Writes the file; false with a warning when it cannot be written.
    bool Save() const;
    const engine::TouchTimeline& Timeline() const { return _timeline; }
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    engine::TouchTimeline _timeline;
};
