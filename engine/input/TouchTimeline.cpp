/*
 * Reads touches from text, one per line as frame, phase, x and y, and plays them into an Input
 * frame by frame. Parse keeps only well-formed lines whose frames never go back. Feed relies on
 * that order, since its cursor only moves forward. Write produces the same format, so its output
 * can be parsed again.
 */
#include "engine/input/TouchTimeline.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool ParsePhase(const std::string& word, TouchPhase& out) {
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    for (int i = 0; i < 5; ++i) {
        // A phase may be given by name or by number: "Ended" and "3" mean the same.
        if (word == names[i] || word == std::to_string(i)) {
            out = static_cast<TouchPhase>(i);
            return true;
        }
    }
    return false;
}
} // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "Canceled";
}

std::optional<TouchTimeline> TouchTimeline::Parse(std::istream& in, const std::string& sourceName) {
    if (!in)
        return std::nullopt;
    TouchTimeline timeline;
    std::string line;
    int lineNumber = 0;
    std::int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Everything from the # on is dropped, so the header line that Write puts out reads as
        // blank.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        std::string phaseWord;
        TimedTouch t;
        if (!(fields >> t.frame)) {
            // Blank and comment-only lines pass silently; other text without a leading number is
            // reported.
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                Log::Warning(sourceName + ":" + std::to_string(lineNumber) +
                             ": no frame number, line skipped");
            continue;
        }
        std::string rest;
        // A fifth field also rejects the line. Frames may repeat but not go back: after frame 12,
        // another 12 is kept and an 11 is skipped. As lastFrame starts at 0, negative frames are
        // rejected too.
        if (!(fields >> phaseWord >> t.touch.position.x >> t.touch.position.y) || (fields >> rest) ||
            !ParsePhase(phaseWord, t.touch.phase) || !t.touch.position.IsFinite() || t.frame < lastFrame ||
            std::fabs(t.touch.position.x) > 1e7f || std::fabs(t.touch.position.y) > 1e7f) {
            Log::Warning(sourceName + ":" + std::to_string(lineNumber) + ": malformed touch line skipped");
            continue;
        }
        // Moved on by accepted lines only, so a malformed line with a huge frame number does not
        // shut out the lines after it.
        lastFrame = t.frame;
        timeline._events.push_back(t);
    }
    return timeline;
}

std::optional<TouchTimeline> TouchTimeline::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("Cannot open touch timeline " + path);
        return std::nullopt;
    }
    return Parse(in, path);
}

void TouchTimeline::Write(std::ostream& out) const {
    out << "# frame phase x y\n";
    // Enough digits that every float reads back bit for bit, so a replay is exact.
    const auto oldPrecision = out.precision(std::numeric_limits<float>::max_digits10);
    for (const TimedTouch& e : _events) {
        out << e.frame << ' ' << TouchPhaseName(e.touch.phase) << ' ' << e.touch.position.x << ' '
            << e.touch.position.y << '\n';
    }
    // The stream belongs to the caller, so its own precision is put back.
    out.precision(oldPrecision);
}

bool TouchTimeline::Save(const std::string& path) const {
    std::ofstream out(path);
    if (!out) {
        Log::Warning("Cannot write touch timeline " + path);
        return false;
    }
    Write(out);
    return static_cast<bool>(out);
}

void TouchTimeline::Feed(std::int64_t frame, Input& input) {
    _scratch.clear();
    // Events of frames that were passed over are dropped, not delivered late: with events at 3 and
    // 5, feeding 5 first skips the one at 3.
    while (_cursor < _events.size() && _events[_cursor].frame < frame)
        ++_cursor;
    while (_cursor < _events.size() && _events[_cursor].frame == frame) {
        _scratch.push_back(_events[_cursor].touch);
        ++_cursor;
    }
    // Called even when nothing is due, which clears the touches of the frame before.
    input.SetTouches(_scratch);
}

} // namespace engine
