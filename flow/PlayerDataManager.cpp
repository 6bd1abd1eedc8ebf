#include "flow/PlayerDataManager.h"

#include "commons/utilities/SerializationUtility.h"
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
    if (paused && _startLevel <= 0) SaveOnDisk();
}

void PlayerDataManager::SaveOnDisk() const {
    PlayerData data;
    data.Level = _currentLevel;
    SerializationUtility::SaveToPersistentDataPath(PLAYER_DATA, data);
}
