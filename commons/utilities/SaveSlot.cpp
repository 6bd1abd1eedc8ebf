/*
 * Carries one file's saves to whichever writer is current and brings the outcome back. Post keeps
 * the path, ticket and writer that Poll later asks, while WriteNow gets its outcome in the same
 * call and leaves no ticket behind. Both announce a finished save to the folder's listener.
 */
#include "commons/utilities/SaveSlot.h"

#include <exception>

#include "engine/platform/PersistentData.h"

namespace Thornvale::Commons::Utilities {

namespace {

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown failure";
    }
}

} // namespace

SaveSlot& SaveSlot::operator=(const SaveSlot& other) {
    _fileName = other._fileName;
    // The slot assigned to forgets its own pending post as well, so Poll no longer reports how
    // that one ended.
    _writer.reset();
    _path.clear();
    _ticket = 0;
    return *this;
}

void SaveSlot::Post(std::vector<std::uint8_t> bytes) {
    std::shared_ptr<SaveWriter> writer = SaveWriter::CurrentShared();
    _path = engine::PersistentData::Path() / _fileName;
    _ticket = writer->Post(_path, std::move(bytes));
    // Held weakly, so a slot with a pending post does not keep a replaced writer alive.
    _writer = writer;
}

std::optional<std::string> SaveSlot::Poll() {
    if (_ticket == 0)
        return std::nullopt;
    std::shared_ptr<SaveWriter> writer = _writer.lock();
    if (!writer) {
        _ticket = 0; // its writer went, and drained as it went: nobody holds the answer any more
        return std::nullopt;
    }
    std::optional<SaveWriter::Outcome> answer = writer->Answer(_path, _ticket);
    if (!answer)
        return std::nullopt;
    // Cleared before the outcome is examined, so a failure and a success are each told just once.
    _ticket = 0;
    if (!answer->Written())
        return Describe(answer->failure);
    engine::PersistentData::NotifyWritten(_fileName);
    return std::nullopt;
}

void SaveSlot::WriteNow(std::vector<std::uint8_t> bytes) {
    _ticket = 0; // this write answers for every earlier post of the file
    const SaveWriter::Outcome outcome =
        SaveWriter::Current().Write(engine::PersistentData::Path() / _fileName, std::move(bytes));
    if (!outcome.Written())
        std::rethrow_exception(outcome.failure);
    engine::PersistentData::NotifyWritten(_fileName);
}

} // namespace Thornvale::Commons::Utilities
