#pragma once
// One save file as its owner (a component) writes it: posts that do not wait for the disk, and a
// poll, once a frame, for the answer of the last of them; or a write that waits for its answer,
// for the moments a save must be on disk before the call returns (the application paused).
// Answers reach the owner on its own thread; nothing is held between frames but a ticket.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/utilities/SaveWriter.h"

namespace Thornvale::Commons::Utilities {

class SaveSlot {
public:
    explicit SaveSlot(std::string fileName) : _fileName(std::move(fileName)) {}
    // A copy (a component copied from its template) has no post of its own yet.
    SaveSlot(const SaveSlot& other) : _fileName(other._fileName) {}
    SaveSlot& operator=(const SaveSlot& other);

    const std::string& FileName() const { return _fileName; }

    // Hands `bytes` to the current writer for the file in the persistent-data folder. With a writer
    // that writes at once the answer is there for the Poll that follows.
    void Post(std::vector<std::uint8_t> bytes);
    // The answer to the last post, once, when it is known: the failure's description, or nothing
    // (still waiting, written, or already told). A completed save is announced to the folder's
    // write listener here, on the owner's thread.
    std::optional<std::string> Poll();
    // Writes and waits: returns once the file is on disk, throws what the safe write threw
    // (std::system_error when the folder or the disk refused). Earlier posts are drained with it.
    void WriteNow(std::vector<std::uint8_t> bytes);
    // True while the last post has no answer yet.
    bool Waiting() const { return _ticket != 0; }

private:
    std::string _fileName;
    std::weak_ptr<SaveWriter> _writer; // the writer of the last post; it holds the answer
    std::filesystem::path _path;
    SaveWriter::Ticket _ticket = 0; // 0: nothing waits for an answer
};

} // namespace Thornvale::Commons::Utilities
