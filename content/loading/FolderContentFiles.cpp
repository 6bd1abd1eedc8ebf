/*
 * Reads a content file by name from one folder, and puts into words why a file could not be read.
 * Read gives back the whole text or nullopt and never says which check failed. WhyUnreadable looks
 * at the disk afresh and turns what it finds into the end of a sentence that starts with the
 * file's name. It sees the state at the time of its own call, which may differ from what Read met.
 */
#include "content/loading/FolderContentFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

std::optional<std::string> FolderContentFiles::Read(const std::string& name) const {
    const std::filesystem::path file = _folder / name;
    std::error_code error;
    // Only a regular file is opened: a FIFO would block the start until someone writes to it.
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A file of exactly 1048576 bytes passes; one byte more is refused before it is opened.
    if (error || size > kMaxFileBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Measured again because the file may have grown since its size was taken.
    if (in.bad() || text.size() > kMaxFileBytes)
        return std::nullopt;
    return text;
}

std::string FolderContentFiles::WhyUnreadable(const std::string& name) const {
    namespace fs = std::filesystem;
    const fs::path file = _folder / name;
    const std::string where = " (in " + _folder.string() + ")";
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // Tested before the type, since a looping link yields no useful type and would end up as "not
    // a regular file".
    if (error == std::errc::too_many_symbolic_link_levels)
        return "is a link that leads round in a loop" + where;
    // status follows links, so a link whose target is gone also arrives here; symlink_status looks
    // at the link itself.
    if (status.type() == fs::file_type::not_found) {
        std::error_code linkError;
        if (fs::is_symlink(fs::symlink_status(file, linkError)))
            return "is a link to nothing" + where;
        if (!fs::is_directory(_folder, linkError))
            return "is missing: there is no folder " + _folder.string();
        return "is missing" + where;
    }
    switch (status.type()) {
    case fs::file_type::directory:
        return "is a folder, not a file" + where;
    case fs::file_type::fifo:
        return "is a named pipe (FIFO), not a file" + where;
    case fs::file_type::socket:
        return "is a socket, not a file" + where;
    case fs::file_type::block:
    case fs::file_type::character:
        return "is a device, not a file" + where;
    case fs::file_type::regular:
        break;
    default:
        return "is not a regular file" + where;
    }
    const std::uintmax_t size = fs::file_size(file, error);
    if (!error && size > kMaxFileBytes)
        return "is " + std::to_string(size) + " bytes, over the 1 MiB a content file may have" + where;
    return "cannot be opened for reading" + (error ? ": " + error.message() : std::string()) + where;
}
