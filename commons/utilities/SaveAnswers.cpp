/*
 * Keeps one ending per path, which each Record overwrites, and answers a ticket by comparing it
 * with the stored one.
 */
#include "commons/utilities/SaveAnswers.h"

namespace Thornvale::Commons::Utilities {

void SaveAnswers::Record(const std::filesystem::path& path, SaveWriter::Ticket ticket,
                         SaveWriter::Outcome outcome) {
    Ended& ended = _ended[path];
    ended.ticket = ticket;
    ended.outcome = std::move(outcome);
}

std::optional<SaveWriter::Outcome> SaveAnswers::Answer(const std::filesystem::path& path,
                                                       SaveWriter::Ticket ticket) const {
    const auto found = _ended.find(path);
    // With ticket 5 stored, tickets 3 and 5 get its outcome, while 6 gets nothing yet.
    if (found == _ended.end() || found->second.ticket < ticket)
        return std::nullopt;
    return found->second.outcome;
}

} // namespace Thornvale::Commons::Utilities
