#pragma once
// Whether the player turned the sound off, kept in "sound.settings" in the persistent-data folder
// so it stays off at the next start. Vibration follows it: a muted game does not shake the phone
// either. A missing or unreadable file means the sound is on.
#include <filesystem>

class SoundSetting {
public:
    static constexpr const char* kFileName = "sound.settings";

    static bool LoadMuted(const std::filesystem::path& folder);
    // False when the file cannot be written (the setting then lasts for this run only).
    static bool SaveMuted(const std::filesystem::path& folder, bool muted);
};
