#pragma once
// The engine's log: info, warning and error lines. Every line goes to stderr (unless muted) and to
// every installed sink, so tests can capture and assert on what the game reported.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
    const Object* context; // the object the line is about, or null
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // Sinks are identified by the id returned here; RemoveSink(id) takes one away.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Below this level lines are not printed to stderr (sinks still see them). Default: Info.
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

} // namespace engine
