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

void PlayerDataManager::OnPause(bool paused) {
    if (paused) SaveOnDisk();
}

void PlayerDataManager::SaveOnDisk() const {
    PlayerData data;
    data.Level = _currentLevel;
    SerializationUtility::SaveToPersistentDataPath(PLAYER_DATA, data);
}

bool PlayerDataManager::Save() const {
    try {
        SaveOnDisk();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The level could not be saved: ") + error.what(), this);
        return false;
    }
}
