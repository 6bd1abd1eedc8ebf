#pragma once
// Writes each save at once, in the call that posts it, so its answer is known when Post returns.
// The browser page has no threads and keeps its files in memory until it copies them into the
// browser's storage, so a save costs it no disk; tests get their answers without waiting.
#include "commons/utilities/SaveAnswers.h"
#include "commons/utilities/SaveWriter.h"

namespace Thornvale::Commons::Utilities {

class ImmediateSaveWriter : public SaveWriter {
public:
    Ticket Post(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> Unwritten(const std::filesystem::path&) const override {
        return std::nullopt;
    }
    std::optional<Outcome> Answer(const std::filesystem::path& path, Ticket ticket) const override {
        return _answers.Answer(path, ticket);
    }
    void Drain() override {}

private:
    Ticket _lastTicket = 0;
    SaveAnswers _answers;
};

} // namespace Thornvale::Commons::Utilities
