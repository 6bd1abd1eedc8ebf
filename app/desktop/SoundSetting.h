#pragma once
// The file earlier versions kept the M key's mute in, "sound.settings" in the persistent-data
// folder. The switches now live with the game's progress; the front end reads this file once to
// carry an old mute over, then writes it back as on. A missing or unreadable file means on.
#include <filesystem>

class SoundSetting {
public:
    static constexpr const char* kFileName = "sound.settings";

    static bool LoadMuted(const std::filesystem::path& folder);
    // False when the file cannot be written (the setting then lasts for this run only).
    static bool SaveMuted(const std::filesystem::path& folder, bool muted);
};
