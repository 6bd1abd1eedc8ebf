#include "commons/utilities/SerializationUtility.h"

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Thornvale::Commons::Utilities {

namespace {

// Closes the descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0)
            ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closing can report a write the kernel failed to complete, so a writer checks it.
    int Close() {
        int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            ThrowErrno("Could not write " + Quoted(path));
        if (result == 0)
            throw std::runtime_error("Could not write " + Quoted(path) + ": nothing was written");
        written += static_cast<std::size_t>(result);
    }
}

// Makes the rename itself survive a power loss. Best effort: not every file system can sync a folder.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen())
        ::fsync(fd.Get());
}

// Creates the temporary file of a save, exclusively and never through a link: whatever holds its
// name (the leftover of a save that died, or a link planted there) loses the name first, so no
// other file is ever written through it.
int CreateTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)
        fd = ::open(temporary.c_str(), kFlags, 0644);
    if (fd < 0)
        ThrowErrno("Could not save " + Quoted(path) + ": cannot create " + Quoted(temporary));
    return fd;
}

} // namespace

std::filesystem::path SerializationUtility::UnreadablePath(const std::filesystem::path& path) {
    std::filesystem::path kept = path;
    kept += ".unreadable";
    return kept;
}

std::string SerializationUtility::KeepUnreadable(const std::filesystem::path& path) {
    const std::filesystem::path kept = UnreadablePath(path);
    if (::rename(path.c_str(), kept.c_str()) == 0)
        return "; the file is kept as " + Quoted(kept);
    return "; it could not be kept as " + Quoted(kept) + " (" + std::generic_category().message(errno) +
           ") and the next save replaces it";
}

void SerializationUtility::SaveBytesToPersistentDataPath(const std::string& fileName,
                                                         std::span<const std::uint8_t> bytes) {
    const SaveWriter::Outcome outcome = SaveWriter::Current().Write(
        engine::PersistentData::Path() / fileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!outcome.Written())
        std::rethrow_exception(outcome.failure);
    engine::PersistentData::NotifyWritten(fileName);
}

std::optional<std::vector<std::uint8_t>>
SerializationUtility::LatestBytes(const std::filesystem::path& path) {
    if (std::optional<std::vector<std::uint8_t>> posted = SaveWriter::Current().Unwritten(path))
        return posted;
    return ReadFileIfPresent(path);
}

std::optional<std::vector<std::uint8_t>>
SerializationUtility::ReadFileIfPresent(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a named pipe waits for a writer, possibly forever.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.IsOpen()) {
        if (errno == ENOENT)
            return std::nullopt;
        ThrowErrno("Could not open " + Quoted(path));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        ThrowErrno("Could not inspect " + Quoted(path));
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error(Quoted(path) + " is not a regular file");

    // Read in chunks rather than trusting the size the folder reports: the file may change meanwhile.
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    for (;;) {
        ssize_t result = ::read(fd.Get(), chunk, sizeof chunk);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            ThrowErrno("Could not read " + Quoted(path));
        if (result == 0)
            return bytes;
        if (bytes.size() + static_cast<std::size_t>(result) > kMaxFileBytes) {
            throw std::runtime_error(Quoted(path) + " is larger than " + std::to_string(kMaxFileBytes) +
                                     " bytes");
        }
        bytes.insert(bytes.end(), chunk, chunk + result);
    }
}

void SerializationUtility::WriteFileAtomically(const std::filesystem::path& path,
                                               std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    FileDescriptor fd(CreateTemporary(temporary, path));
    try {
        WriteAll(fd.Get(), bytes, temporary);
        if (::fsync(fd.Get()) != 0)
            ThrowErrno("Could not flush " + Quoted(temporary));
        if (fd.Close() != 0)
            ThrowErrno("Could not close " + Quoted(temporary));
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            ThrowErrno("Could not replace " + Quoted(path) + " with " + Quoted(temporary));
        }
    } catch (...) {
        if (fd.IsOpen())
            fd.Close();
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(path.parent_path());
}

} // namespace Thornvale::Commons::Utilities
