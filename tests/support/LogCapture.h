/*
 * Registers a sink with the engine log on construction and copies each line into a public vector
 * that tests search by level and text, until destruction removes the sink.
 */
#pragma once
// Captures every engine log line written while it lives; console printing is muted meanwhile.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetConsoleEnabled(false);
        // The sink holds this object's address, so the object must not be copied or moved, and the
        // destructor must remove the sink by its id before the vector goes.
        _id = engine::Log::AddSink([this](const engine::LogLine& l) { lines.push_back(l); });
    }
    ~LogCapture() {
        engine::Log::RemoveSink(_id);
        engine::Log::SetConsoleEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogLevel level) const {
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [level](const engine::LogLine& l) { return l.level == level; }));
    }
    // The text must match whole; a line that merely contains it is not counted.
    int Count(engine::LogLevel level, const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
            return l.level == level && l.text == text;
        }));
    }
    bool Has(engine::LogLevel level, const std::string& text) const { return Count(level, text) > 0; }
    void Clear() { lines.clear(); }

    std::vector<engine::LogLine> lines;

private:
    int _id = 0;
};
