#include "flow/PlayerDataManager.h"

#include "commons/utilities/SerializationUtility.h"
#include "flow/PlayerData.h"

using Thornvale::Commons::Utilities::SerializationUtility;

void PlayerDataManager::LoadFromDisk() {
    _currentLevel = SerializationUtility::LoadFromPersistentDataPath<PlayerData>(PLAYER_DATA).Level;
}

void PlayerDataManager::OnPause(bool paused) {
    if (paused) SaveOnDisk();
}

void PlayerDataManager::SaveOnDisk() const {
    PlayerData data;
    data.Level = _currentLevel;
    SerializationUtility::SaveToPersistentDataPath(PLAYER_DATA, data);
}
