/*
 * Get() returns a reference into a shared pointer created on first use; Set() drops that
 * ownership, so fetch the client again after a swap.
 */
#include "engine/platform/Analytics.h"

#include <utility>

#include "engine/platform/JsonLinesAnalytics.h"

namespace engine {

namespace {
std::shared_ptr<IAnalytics>& Current() {
    static std::shared_ptr<IAnalytics> client = std::make_shared<JsonLinesAnalytics>();
    return client;
}
} // namespace

IAnalytics& Analytics::Get() {
    return *Current();
}

void Analytics::Set(std::shared_ptr<IAnalytics> client) {
    Current() = client ? std::move(client) : std::make_shared<JsonLinesAnalytics>();
}

} // namespace engine
