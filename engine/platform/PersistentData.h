#pragma once
// The per-user folder where the game keeps what must outlive a run (the save file, analytics).
#include <filesystem>

namespace engine {

class PersistentData {
public:
    // $XDG_DATA_HOME/carving-army, else ~/.local/share/carving-army, or the folder set by SetPath.
    // The folder is created when missing; if that fails the path is still returned, and writing
    // into it reports the failure.
    static std::filesystem::path Path();
    // Points Path() at another folder (tests, the headless runner); an empty path restores the default.
    static void SetPath(const std::filesystem::path& path);
};

} // namespace engine
