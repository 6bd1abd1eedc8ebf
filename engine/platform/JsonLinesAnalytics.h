#pragma once
// The analytics client the game uses unless told otherwise: it appends one JSON object per
// report, on a line of its own, to a file, by default "analytics.jsonl" in the persistent-data
// folder. For example:
//   {"event":"level_start","level":"3"}
//   {"event":"level_finish","level":"3","completed":true,"score":0}
// The first writing failure is logged as a warning, later ones not; a report is never worth
// stopping the game for.
#include <filesystem>
#include <string>

#include "engine/platform/IAnalytics.h"

namespace engine {

class JsonLinesAnalytics : public IAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // An empty path means kFileName in the persistent-data folder, looked up at every report so
    // that a folder changed later (tests, the headless runner) is honoured.
    explicit JsonLinesAnalytics(std::filesystem::path file = {});

    void LevelStart(const std::string& level) override;
    void LevelFinish(const std::string& level, bool completed, int score) override;

    std::filesystem::path File() const;
    // `text` as a JSON string literal, quotes included: quotes, backslashes and control
    // characters escaped, and bytes that are not UTF-8 replaced by U+FFFD.
    static std::string Quote(const std::string& text);

private:
    void WriteLine(const std::string& json);

    std::filesystem::path _file;
    bool _warned = false;
};

} // namespace engine
