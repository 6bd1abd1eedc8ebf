#pragma once
// The triggers of the game-flow machine (GameManager::Events). They live outside GameManager
// because the machine's base class is written in terms of them.
#include <cstdint>

enum class GameManagerEvents : std::int32_t {
    Play = 0,     // start (or restart) play
    GameWon = 1,  // no enemy soldier is left
    GameLost = 2, // no soldier of the player's army is left
};

constexpr const char* EnumName(GameManagerEvents trigger) {
    switch (trigger) {
    case GameManagerEvents::Play:
        return "Play";
    case GameManagerEvents::GameWon:
        return "GameWon";
    case GameManagerEvents::GameLost:
        return "GameLost";
    }
    return "Unknown";
}
