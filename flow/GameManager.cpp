/*
 * Wires the node's states together by trigger, then enters the first.
 */
#include "flow/GameManager.h"

#include "flow/LooseState.h"
#include "flow/PlayState.h"
#include "flow/WinState.h"

GameManager::State* GameManager::InitialState() {
    return GetComponent<PlayState>();
}

void GameManager::OnStart() {
    AddEdge<PlayState, WinState>(Events::GameWon);
    AddEdge<PlayState, LooseState>(Events::GameLost);
    AddEdge<PlayState>(Events::Play);
    // Set first, so Play() called during entry already triggers.
    _started = true;
    EnterInitialState();
}
