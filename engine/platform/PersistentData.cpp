#include "engine/platform/PersistentData.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kFolderName = "carving-army";

std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

// An environment value that names an absolute folder, or an empty path. Relative values are
// ignored, as the folder convention asks.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path DefaultPath() {
    std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        std::filesystem::path home = AbsoluteFromEnvironment("HOME");
        // Without a home there is no per-user place; the working folder is the least surprising one.
        std::error_code ignored;
        base = home.empty() ? std::filesystem::current_path(ignored) : home / ".local" / "share";
    }
    return base / kFolderName;
}

PersistentData::WriteListener& Listener() {
    static PersistentData::WriteListener listener;
    return listener;
}

} // namespace

std::filesystem::path PersistentData::Path() {
    std::filesystem::path path = Override().empty() ? DefaultPath() : Override();
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

void PersistentData::SetPath(const std::filesystem::path& path) {
    Override() = path;
}

void PersistentData::SetWriteListener(WriteListener listener) {
    Listener() = std::move(listener);
}

void PersistentData::NotifyWritten(const std::string& fileName) {
    if (Listener())
        Listener()(fileName);
}

} // namespace engine
