#include "content/loading/FolderContentFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

std::optional<std::string> FolderContentFiles::Read(const std::string& name) const {
    const std::filesystem::path file = _folder / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}
