/*
 * Ties the progress to its file and to the engine's live settings. Stars and hints go out through
 * Post, and a failure is picked up by polling, right after the post and again on later frames.
 * Save writes in place and turns an exception into a log line and false. Both serialize the whole
 * progress, so a write carries the other pending changes too.
 */
#include "flow/ProgressManager.h"

#include <exception>
#include <optional>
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
    // Copied out once loaded, so SettingsChanged later compares against what the file held.
    engine::PlayerSettings::Current() = _progress.settings;
}

std::vector<std::uint8_t> ProgressManager::Serialized() const {
    const std::string text = _progress.Write();
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

bool ProgressManager::Save() {
    try {
        _save.WriteNow(Serialized());
        return true;
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Could not save the progress: ") + failure.what());
        return false;
    }
}

void ProgressManager::Post() {
    _save.Post(Serialized());
    ReportFailedPost();
}

void ProgressManager::ReportFailedPost() {
    if (const std::optional<std::string> failure = _save.Poll())
        engine::Log::Error("Could not save the progress: " + *failure);
}

void ProgressManager::RecordStars(int level, int stars) {
    if (_progress.RecordStars(level, stars))
        Post();
}

void ProgressManager::MarkHintSeen(const std::string& hint) {
    // insert reports false for a hint already in the set, so marking it again writes nothing.
    if (_progress.hintsSeen.insert(hint).second)
        Post();
}

bool ProgressManager::SettingsChanged() {
    // Nothing differs from what is kept, which counts as success without a write.
    if (_progress.settings == engine::PlayerSettings::Current())
        return true;
    _progress.settings = engine::PlayerSettings::Current();
    return Save();
}
