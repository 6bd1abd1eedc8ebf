#pragma once
// Finds a font file that has Chinese characters (the game's labels read "关卡 3"), without
// fontconfig: first a list of the usual Debian locations, then a search of the standard font
// folders for a file named like a known CJK font.
#include <filesystem>
#include <vector>

class FontLocator {
public:
    static std::vector<std::filesystem::path> StandardCandidates();
    static std::vector<std::filesystem::path> StandardFolders();
    // The first existing candidate, else the first file under `folders` whose name contains a known
    // CJK font name; empty when there is none.
    static std::filesystem::path Find(const std::vector<std::filesystem::path>& candidates,
                                      const std::vector<std::filesystem::path>& folders);
    static std::filesystem::path Find() { return Find(StandardCandidates(), StandardFolders()); }
};
