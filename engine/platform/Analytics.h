#pragma once
// The analytics client the game reports to. A JsonLinesAnalytics unless Set() installed another.
#include <memory>

#include "engine/platform/IAnalytics.h"

namespace engine {

class Analytics {
public:
    static IAnalytics& Get();
    // Installs `client` (tests, another service); null goes back to the default client.
    static void Set(std::shared_ptr<IAnalytics> client);
};

} // namespace engine
