#include "flow/ProgressManager.h"

#include <exception>
#include <span>

#include "commons/utilities/SerializationUtility.h"
#include "engine/core/Log.h"

using Thornvale::Commons::Utilities::SerializationUtility;

void ProgressManager::Load() {
    _progress = SerializationUtility::LoadParsedFromPersistentDataPath<PlayerProgress>(
        PlayerProgress::kFileName, [](std::span<const std::uint8_t> bytes) {
            return PlayerProgress::Parse(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        });
    engine::PlayerSettings::Current() = _progress.settings;
}

bool ProgressManager::Save() {
    const std::string text = _progress.Write();
    try {
        SerializationUtility::SaveBytesToPersistentDataPath(
            PlayerProgress::kFileName,
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        return true;
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Could not save the progress: ") + failure.what());
        return false;
    }
}

void ProgressManager::RecordStars(int level, int stars) {
    if (_progress.RecordStars(level, stars))
        Save();
}

void ProgressManager::MarkHintSeen(const std::string& hint) {
    if (_progress.hintsSeen.insert(hint).second)
        Save();
}

bool ProgressManager::SettingsChanged() {
    if (_progress.settings == engine::PlayerSettings::Current())
        return true;
    _progress.settings = engine::PlayerSettings::Current();
    return Save();
}
