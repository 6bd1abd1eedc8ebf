#include "content/loading/ShippedContent.h"

#include <system_error>

#include "content/loading/ContentLoader.h"
#include "content/loading/FolderContentFiles.h"

namespace {

std::filesystem::path BesideExecutable() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return exe.parent_path() / "content";
}

} // namespace

std::filesystem::path ShippedContent::Folder() {
    // Installed, the files sit in "content" beside the executable; a platform with no executable
    // path (the browser page) has them in "content" of its working directory; a build tree reads
    // the sources' own. Where there is an executable, the working folder's "content" is never
    // read: a stray folder of that name where the game happens to be started must not replace it.
    const std::filesystem::path beside = BesideExecutable();
    const std::filesystem::path candidate = beside.empty() ? std::filesystem::path("content") : beside;
    std::error_code error;
    if (std::filesystem::exists(candidate / ContentLoader::kLevelsFile, error))
        return candidate;
    return CARVE_CONTENT_SOURCE_DIR;
}

std::shared_ptr<const GameData> ShippedContent::Shared() {
    static const std::shared_ptr<const GameData> data = Load({});
    return data;
}

std::shared_ptr<const GameData> ShippedContent::Load(const std::filesystem::path& folder) {
    const FolderContentFiles files(folder.empty() ? Folder() : folder);
    return std::make_shared<const GameData>(ContentLoader::Load(files));
}
