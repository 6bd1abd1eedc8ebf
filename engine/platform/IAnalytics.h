#pragma once
// What the game reports to an analytics service. Levels are passed as decimal text.
#include <string>

namespace engine {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LevelStart(const std::string& level) = 0;
    virtual void LevelFinish(const std::string& level, bool completed, int score) = 0;
};

} // namespace engine
