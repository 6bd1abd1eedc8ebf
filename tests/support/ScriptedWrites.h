#pragma once
// A write for a BackgroundSaveWriter's thread that a test steers: it records every file it is
// given, can hold the thread inside a write until the test lets it go (so posts meet a busy
// writer), and fails the files it is told to with "no space left on device".
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "commons/utilities/BackgroundSaveWriter.h"

class ScriptedWrites {
public:
    struct Landed {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        bool operator==(const Landed&) const = default;
    };

    // For the writer's constructor. `then` runs after a write that did not fail (the real safe
    // write, say); none by default.
    Thornvale::Commons::Utilities::BackgroundSaveWriter::WriteFile
    Function(Thornvale::Commons::Utilities::BackgroundSaveWriter::WriteFile then = {}) {
        return [this, then](const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
            Write(path, bytes);
            if (then)
                then(path, bytes);
        };
    }

    // The thread's next write waits until Release.
    void HoldNext() {
        std::lock_guard<std::mutex> lock(_mutex);
        _holdNext = true;
    }
    // Returns once the thread waits inside a held write.
    void WaitUntilHeld() {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait(lock, [this] { return _holding; });
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _holdNext = false;
            _released = true;
        }
        _changed.notify_all();
    }
    void Fail(const std::filesystem::path& path) {
        std::lock_guard<std::mutex> lock(_mutex);
        _failing.insert(path);
    }
    void Mend(const std::filesystem::path& path) {
        std::lock_guard<std::mutex> lock(_mutex);
        _failing.erase(path);
    }
    std::vector<Landed> Writes() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _writes;
    }

private:
    void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
        std::unique_lock<std::mutex> lock(_mutex);
        _writes.push_back({path, {bytes.begin(), bytes.end()}});
        if (_holdNext) {
            _holdNext = false;
            _holding = true;
            _released = false;
            _changed.notify_all();
            _changed.wait(lock, [this] { return _released; });
            _holding = false;
        }
        if (_failing.count(path) > 0)
            throw std::system_error(std::make_error_code(std::errc::no_space_on_device),
                                    "Could not write \"" + path.string() + "\"");
    }

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<Landed> _writes;
    std::set<std::filesystem::path> _failing;
    bool _holdNext = false;
    bool _holding = false;
    bool _released = false;
};
