/*
 * Moves the level between memory and its save slot. A win posts the bytes and polls for a failure
 * at once, and later frames poll again; a pause writes in place.
 */
#include "flow/PlayerDataManager.h"

#include <optional>
#include <string>

#include "commons/utilities/SerializationUtility.h"
#include "engine/core/Log.h"
#include "flow/PlayerData.h"

using Thornvale::Commons::Utilities::SerializationUtility;

void PlayerDataManager::LoadFromDisk() {
    _currentLevel = SerializationUtility::LoadFromPersistentDataPath<PlayerData>(PLAYER_DATA).Level;
}

void PlayerDataManager::OnCreate() {
    // A start level above 0 skips the load, so a trial does not read the file either.
    if (_startLevel > 0)
        _currentLevel = _startLevel;
    else
        LoadFromDisk();
}

void PlayerDataManager::OnPause(bool paused) {
    if (paused && !Trial())
        SaveOnDisk();
}

bool PlayerDataManager::Trial() const {
    return _startLevel > 0;
}

std::vector<std::uint8_t> PlayerDataManager::Serialized() const {
    PlayerData data;
    // Takes the level reached, not CurrentLevel(): replaying level 3 with level 8 reached still
    // saves 8.
    data.Level = _currentLevel;
    return SerializationUtility::Serialize(data);
}

void PlayerDataManager::SaveOnDisk() {
    _save.WriteNow(Serialized());
}

bool PlayerDataManager::Save() {
    if (Trial())
        return true; // a level chosen to try leaves the save alone
    _save.Post(Serialized());
    // True here can also mean that the write has not finished yet.
    return ReportFailedSave();
}

bool PlayerDataManager::ReportFailedSave() {
    const std::optional<std::string> failure = _save.Poll();
    if (!failure)
        return true;
    engine::Log::Error("The level could not be saved: " + *failure, this);
    return false;
}
