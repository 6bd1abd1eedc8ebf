/*
 * Runs the file write inside Post and records whatever it threw under the new ticket, so a caller
 * learns of a failed write through Answer and not through an exception.
 */
#include "commons/utilities/ImmediateSaveWriter.h"

#include "commons/utilities/SerializationUtility.h"

namespace Thornvale::Commons::Utilities {

SaveWriter::Ticket ImmediateSaveWriter::Post(const std::filesystem::path& path,
                                             std::vector<std::uint8_t> bytes) {
    // Incremented before use, so the first ticket is 1.
    const Ticket ticket = ++_lastTicket;
    Outcome outcome;
    try {
        SerializationUtility::WriteFileAtomically(path, bytes);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    _answers.Record(path, ticket, std::move(outcome));
    return ticket;
}

} // namespace Thornvale::Commons::Utilities
