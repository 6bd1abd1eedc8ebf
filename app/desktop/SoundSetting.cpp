/*
 * Keeps the mute switch as a single word in a small text file.
 */
#include "app/desktop/SoundSetting.h"

#include <fstream>
#include <string>

namespace {
constexpr const char* kMuted = "muted";
constexpr const char* kOn = "on";
} // namespace

bool SoundSetting::LoadMuted(const std::filesystem::path& folder) {
    std::ifstream in(folder / kFileName);
    std::string word;
    // Extraction skips whitespace, so the newline SaveMuted writes does not spoil the comparison.
    return in >> word && word == kMuted;
}

bool SoundSetting::SaveMuted(const std::filesystem::path& folder, bool muted) {
    std::ofstream out(folder / kFileName, std::ios::trunc);
    out << (muted ? kMuted : kOn) << "\n";
    return static_cast<bool>(out);
}
