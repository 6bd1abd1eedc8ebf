/*
 * Holds the process-wide current writer and builds the waiting write from Post, Drain and Answer.
 * The writer sits in a function-local static, made on first use, which Use swaps.
 */
#include "commons/utilities/SaveWriter.h"

#include <stdexcept>
#include <utility>

#include "commons/utilities/ImmediateSaveWriter.h"

namespace Thornvale::Commons::Utilities {

namespace {

std::shared_ptr<SaveWriter>& Chosen() {
    static std::shared_ptr<SaveWriter> writer = std::make_shared<ImmediateSaveWriter>();
    return writer;
}

} // namespace

SaveWriter::Outcome SaveWriter::Write(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
    const Ticket ticket = Post(path, std::move(bytes));
    Drain();
    if (std::optional<Outcome> answer = Answer(path, ticket))
        return *answer;
    // Drain promises every answer; a writer that broke the promise must not pass for a save.
    return {std::make_exception_ptr(std::logic_error("the save writer gave no answer"))};
}

SaveWriter& SaveWriter::Current() {
    return *Chosen();
}

// Shares ownership, so the writer stays alive for the caller even if Use replaces it meanwhile.
std::shared_ptr<SaveWriter> SaveWriter::CurrentShared() {
    return Chosen();
}

std::shared_ptr<SaveWriter> SaveWriter::Use(std::shared_ptr<SaveWriter> writer) {
    // The move leaves the holder null, so the next line must store a writer: Current dereferences
    // it.
    std::shared_ptr<SaveWriter> before = std::move(Chosen());
    Chosen() = writer ? std::move(writer) : std::make_shared<ImmediateSaveWriter>();
    return before;
}

} // namespace Thornvale::Commons::Utilities
