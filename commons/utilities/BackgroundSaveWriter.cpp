/*
 * Passes save jobs to one worker thread and records how each write ended. Post queues a job and
 * wakes the worker, Run takes it out, writes it and records the outcome, and Drain waits until
 * nothing is queued or being written. One mutex guards the queue, the job in progress and the
 * answers, and Run lets go of it for the write itself.
 */
#include "commons/utilities/BackgroundSaveWriter.h"

#include <algorithm>
#include <utility>

#include "commons/utilities/SerializationUtility.h"

namespace Thornvale::Commons::Utilities {

BackgroundSaveWriter::BackgroundSaveWriter()
    : BackgroundSaveWriter(&SerializationUtility::WriteFileAtomically) {}

BackgroundSaveWriter::BackgroundSaveWriter(WriteFile write)
    : _write(std::move(write)), _thread(&BackgroundSaveWriter::Run, this) {}

BackgroundSaveWriter::~BackgroundSaveWriter() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex so the worker cannot test its wait condition, miss the change and
        // then sleep through the notification.
        _stopping = true;
    }
    _work.notify_one();
    _thread.join(); // the thread empties the queue before it ends
}

SaveWriter::Ticket BackgroundSaveWriter::Post(const std::filesystem::path& path,
                                              std::vector<std::uint8_t> bytes) {
    Ticket ticket = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ticket = ++_lastTicket;
        auto waiting =
            std::find_if(_queue.begin(), _queue.end(), [&](const Job& job) { return job.path == path; });
        if (waiting != _queue.end()) {
            // The entry keeps its place in the queue but takes the newer bytes and ticket, so the
            // replaced bytes are never written.
            waiting->bytes = std::move(bytes);
            waiting->ticket = ticket;
            return ticket; // the thread is already due to write this file
        }
        _queue.push_back({path, std::move(bytes), ticket});
    }
    _work.notify_one();
    return ticket;
}

std::optional<std::vector<std::uint8_t>>
BackgroundSaveWriter::Unwritten(const std::filesystem::path& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    // A waiting job is newer than the one being written.
    for (const Job& job : _queue)
        if (job.path == path)
            return job.bytes;
    if (_busy && _writing.path == path)
        return _writing.bytes;
    return std::nullopt;
}

std::optional<SaveWriter::Outcome> BackgroundSaveWriter::Answer(const std::filesystem::path& path,
                                                                Ticket ticket) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _answers.Answer(path, ticket);
}

void BackgroundSaveWriter::Drain() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return Idle(); });
}

bool BackgroundSaveWriter::TakeNext(std::unique_lock<std::mutex>& lock) {
    _work.wait(lock, [this] { return !_queue.empty() || _stopping; });
    // Tests the queue, not _stopping, so jobs left at shutdown are still written.
    if (_queue.empty())
        return false;
    _writing = std::move(_queue.front());
    _queue.pop_front();
    // Set under the same lock as the pop, so Unwritten and Idle see the job as either queued or
    // being written, with no gap.
    _busy = true;
    return true;
}

void BackgroundSaveWriter::Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (TakeNext(lock)) {
        // The job is the thread's alone while _busy: the game's thread only reads it, under the lock.
        lock.unlock();
        Outcome outcome;
        try {
            _write(_writing.path, _writing.bytes);
        } catch (...) {
            // An exception leaving the thread function would end the program; caught here, it
            // becomes this ticket's outcome and the loop goes on.
            outcome.failure = std::current_exception();
        }
        lock.lock();
        _answers.Record(_writing.path, _writing.ticket, std::move(outcome));
        _busy = false;
        _writing = Job{};
        if (Idle())
            _idle.notify_all();
    }
}

} // namespace Thornvale::Commons::Utilities
