#pragma once
// Writes saves on a thread of its own, so the frame that posts one never waits for the disk (the
// safe write flushes the file and its folder, several milliseconds on a real disk). Posts wait in
// a queue with at most one entry per file: a newer post of a file still waiting takes that
// entry's place, and the thread writes one file at a time, so a file's writes land in the order
// they were posted. Destroying the writer drains the queue first.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

#include "commons/utilities/SaveAnswers.h"
#include "commons/utilities/SaveWriter.h"

namespace Thornvale::Commons::Utilities {

class BackgroundSaveWriter : public SaveWriter {
public:
    // What the thread does with a job; throws to fail it. The safe write by default; tests hand in
    // one that holds the thread or fails, to see the queue from the outside.
    using WriteFile = std::function<void(const std::filesystem::path&, std::span<const std::uint8_t>)>;

    BackgroundSaveWriter();
    explicit BackgroundSaveWriter(WriteFile write);
    ~BackgroundSaveWriter() override;
    BackgroundSaveWriter(const BackgroundSaveWriter&) = delete;
    BackgroundSaveWriter& operator=(const BackgroundSaveWriter&) = delete;

    Ticket Post(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> Unwritten(const std::filesystem::path& path) const override;
    std::optional<Outcome> Answer(const std::filesystem::path& path, Ticket ticket) const override;
    void Drain() override;

private:
    struct Job {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        Ticket ticket = 0;
    };

    void Run();
    // The next job, taken out of the queue into _writing; false once asked to stop with nothing left.
    bool TakeNext(std::unique_lock<std::mutex>& lock);
    bool Idle() const { return _queue.empty() && !_busy; }

    const WriteFile _write;
    mutable std::mutex _mutex;
    std::condition_variable _work; // a job was posted, or the writer is going
    std::condition_variable _idle; // the queue ran empty
    std::deque<Job> _queue;
    Job _writing; // the job the thread is writing, while _busy
    bool _busy = false;
    bool _stopping = false;
    Ticket _lastTicket = 0;
    SaveAnswers _answers;
    std::thread _thread; // last: it starts once everything above is ready
};

} // namespace Thornvale::Commons::Utilities
