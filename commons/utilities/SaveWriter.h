#pragma once
// Where the game's save files are written: a writer takes the bytes of a file and replaces the
// file with the safe write (SerializationUtility::WriteFileAtomically). Game code posts its saves
// to SaveWriter::Current() and never knows whether they are written at once (ImmediateSaveWriter:
// tests, the browser page, which has no threads) or by a thread of their own
// (BackgroundSaveWriter: the desktop, so no frame waits for the disk). The platform chooses
// (ScopedSaveWriter); every writer keeps the same promises:
//   - the latest wins: a write posted for a file replaces one of the same file still waiting, and
//     nothing older ever lands after something newer;
//   - reads see what was last posted (Unwritten), even while it waits;
//   - every post gets an answer (Answer), and Drain waits for all of them.
// A writer is used from one thread, the game's; only its own work runs elsewhere.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Thornvale::Commons::Utilities {

class SaveWriter {
public:
    // Posts of one writer are numbered from 1 in the order they were made.
    using Ticket = std::uint64_t;
    // How a write ended: no failure when the file is on disk, else what the safe write threw.
    struct Outcome {
        std::exception_ptr failure;
        bool Written() const { return failure == nullptr; }
    };

    virtual ~SaveWriter() = default;

    // Asks for `bytes` to become the file at `path`.
    virtual Ticket Post(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) = 0;
    // The bytes last posted for `path` while they are not yet known to be on disk; nothing when
    // the file on disk is the latest (or the last post failed: the file keeps what it had).
    virtual std::optional<std::vector<std::uint8_t>> Unwritten(const std::filesystem::path& path) const = 0;
    // The answer to post `ticket` of `path` once it is known: that of the write that carried its
    // bytes, or of a later post of the same file that took its place. Nothing while it waits.
    virtual std::optional<Outcome> Answer(const std::filesystem::path& path, Ticket ticket) const = 0;
    // Returns once every write posted so far is on disk or has failed.
    virtual void Drain() = 0;

    // Posts and waits for the answer.
    Outcome Write(const std::filesystem::path& path, std::vector<std::uint8_t> bytes);

    // The writer saves go to; an ImmediateSaveWriter until the platform chooses another.
    static SaveWriter& Current();
    static std::shared_ptr<SaveWriter> CurrentShared();
    // Makes `writer` the current one (null: the immediate writer again); returns the one before.
    static std::shared_ptr<SaveWriter> Use(std::shared_ptr<SaveWriter> writer);
};

} // namespace Thornvale::Commons::Utilities
