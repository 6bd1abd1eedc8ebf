#include "flow/PlayerDataManager.h"

#include <exception>
#include <string>

#include "commons/utilities/SerializationUtility.h"
#include "engine/core/Log.h"
#include "flow/PlayerData.h"

using Thornvale::Commons::Utilities::SerializationUtility;

void PlayerDataManager::LoadFromDisk() {
    _currentLevel = SerializationUtility::LoadFromPersistentDataPath<PlayerData>(PLAYER_DATA).Level;
}

void PlayerDataManager::OnCreate() {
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

void PlayerDataManager::SaveOnDisk() const {
    PlayerData data;
    data.Level = _currentLevel;
    SerializationUtility::SaveToPersistentDataPath(PLAYER_DATA, data);
}

bool PlayerDataManager::Save() const {
    if (Trial())
        return true; // a level chosen to try leaves the save alone
    try {
        SaveOnDisk();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The level could not be saved: ") + error.what(), this);
        return false;
    }
}
