/*
 * Sends each log line to stderr if the console settings let it through, then to the installed
 * sinks. The level helpers all end in Write. The sinks, the id counter and the console settings
 * sit in one shared state.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};
// Built on the first call, so code that runs during static initialisation can already log.
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "log";
}
} // namespace

void Log::Info(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = State();
    if (s.consoleEnabled && level >= s.consoleLevel) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (s.sinks.empty())
        return;
    LogLine line{level, std::string(text), context};
    // A sink may remove itself while we write; iterate over a copy of the ids.
    auto sinks = s.sinks;
    // Because of the copy, a sink removed by an earlier sink still receives this line.
    for (auto& entry : sinks)
        entry.sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids count up from 1 and are not handed out again after a removal.
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

} // namespace engine
