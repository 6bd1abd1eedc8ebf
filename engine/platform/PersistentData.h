#pragma once
// The per-user folder where the game keeps what must outlive a run (the save file, analytics).
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class PersistentData {
public:
    // $XDG_DATA_HOME/carving-army, else ~/.local/share/carving-army, or the folder set by SetPath.
    // The folder is created when missing; if that fails the path is still returned, and writing
    // into it reports the failure.
    static std::filesystem::path Path();
    // Points Path() at another folder (tests, the headless runner); an empty path restores the default.
    static void SetPath(const std::filesystem::path& path);

    // Hears of every file written into the folder, by its name, once it is complete on disk: a
    // browser page keeps the folder in memory and copies it into the browser's storage then, so a
    // save outlives a reload or a closed tab. An empty listener hears nothing.
    using WriteListener = std::function<void(const std::string& fileName)>;
    static void SetWriteListener(WriteListener listener);
    static void NotifyWritten(const std::string& fileName);
};

} // namespace engine
