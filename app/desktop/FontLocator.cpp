/*
 * Picks a font file by looking at the file system alone. Find first tries exact paths in order,
 * then walks each folder recursively, matching on extension and name; the file is never opened, so
 * a match is no proof of the glyphs inside. The file system queries take an error code, so a
 * missing path counts as a miss instead of throwing.
 */
#include "app/desktop/FontLocator.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 8> kCjkFontNames = {
    "wqy-microhei",  "wqy-zenhei",        "NotoSansCJK", "NotoSerifCJK",
    "SourceHanSans", "DroidSansFallback", "uming",       "ukai"};

bool IsFontFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    // The extension includes its dot and case matters: ".TTF" does not match.
    return extension == ".ttc" || extension == ".ttf" || extension == ".otf" || extension == ".otc";
}

bool HasCjkName(const fs::path& path) {
    const std::string name = path.filename().string();
    for (std::string_view known : kCjkFontNames)
        if (name.find(known) != std::string::npos)
            return true;
    return false;
}

fs::path SearchFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return {};
    // A broken link or an unreadable folder is skipped rather than ending the search.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    // increment(error) runs before the condition is tested again and overwrites what
    // is_regular_file left in error, so one bad entry does not end the walk.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& file = it->path();
        if (IsFontFile(file) && HasCjkName(file) && it->is_regular_file(error))
            return file;
    }
    return {};
}

} // namespace

std::vector<fs::path> FontLocator::StandardCandidates() {
    return {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
    };
}

std::vector<fs::path> FontLocator::StandardFolders() {
    std::vector<fs::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    // An unset or empty HOME adds nothing; joining onto an empty path would give folders relative
    // to the working directory.
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    return folders;
}

fs::path FontLocator::Find(const std::vector<fs::path>& candidates, const std::vector<fs::path>& folders) {
    std::error_code error;
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate, error))
            return candidate;
    for (const fs::path& folder : folders)
        if (fs::path found = SearchFolder(folder); !found.empty())
            return found;
    return {};
}
