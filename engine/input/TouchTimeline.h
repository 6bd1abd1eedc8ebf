#pragma once
// A scripted finger: which touch the first finger reports on which frame. The same text format is
// written by the desktop game's recorder and read by the headless runner, so a good run can be
// shown again.
//
// Format, one event per line, '#' starts a comment:
//     <frame> <phase> <x> <y>
// frame: frame index from 0 (non-decreasing); phase: Began, Moved, Stationary, Ended or Canceled
// (or 0..4); x, y: pixels from the bottom-left. A frame without a line reports no touch.
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct TimedTouch {
    std::int64_t frame = 0;
    Touch touch;
};

class TouchTimeline {
public:
    // Parses the format above. Bad lines are skipped with a warning that names the line number;
    // returns nothing only when the stream cannot be read at all.
    static std::optional<TouchTimeline> Parse(std::istream& in, const std::string& sourceName = "timeline");
    static std::optional<TouchTimeline> Load(const std::string& path);
    void Write(std::ostream& out) const;
    bool Save(const std::string& path) const;

    void Append(std::int64_t frame, const Touch& touch) { _events.push_back({frame, touch}); }
    const std::vector<TimedTouch>& Events() const { return _events; }
    std::int64_t LastFrame() const { return _events.empty() ? -1 : _events.back().frame; }

    // Puts the touches of `frame` into `input` (replacing what it had). Frames must be asked in
    // increasing order; the timeline remembers where it is.
    void Feed(std::int64_t frame, Input& input);
    void Rewind() { _cursor = 0; }

private:
    std::vector<TimedTouch> _events;
    std::size_t _cursor = 0;
    std::vector<Touch> _scratch;
};

const char* TouchPhaseName(TouchPhase phase);

} // namespace engine
