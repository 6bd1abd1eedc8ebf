#pragma once
// Holds the player's level for the running game. It is loaded from "player.data" in the
// persistent-data folder when the component is created (a missing or unreadable file gives level
// 1) and written there at every win (Save) and whenever the application is paused; quitting saves
// nothing by itself. In between, and whenever a write fails, the level in memory is the authority.
// A win's save is posted to the save writer and its failure logged on the frame it is known; a
// pause's save is on disk (or has failed) before the pause hook returns, since a paused app may
// be killed at any moment.
#include <cstdint>
#include <limits>
#include <vector>

#include "commons/utilities/SaveSlot.h"
#include "engine/scene/Component.h"

class PlayerDataManager : public engine::Component {
    ENGINE_COMPONENT(PlayerDataManager)
public:
    static constexpr const char* PLAYER_DATA = "player.data";

    // --- designer values ---
    // A level to play instead of the saved one (0: the saved one). A game started so is a trial:
    // it never writes the save, so the player's own progress stays as it was.
    int _startLevel = 0;

    // The level being played: the level reached, or a level played again.
    int CurrentLevel() const { return _replayLevel > 0 ? _replayLevel : _currentLevel; }
    // The furthest level the player has reached: the one the save keeps.
    int ReachedLevel() const { return _currentLevel; }
    // Plays `level` again, an earlier one than the level reached; the save keeps the level reached.
    // The level reached itself (or a later one) is simply played on.
    void Replay(int level) { _replayLevel = level >= 1 && level < _currentLevel ? level : 0; }
    bool Replaying() const { return _replayLevel > 0; }
    // A won level: one more, in memory only until the next pause. The last level an int can hold
    // stays the level: one more would wrap to a negative level that no save can hold. A level
    // played again moves on to the next one played again, until the level reached.
    void ToNextLevel() {
        if (_replayLevel > 0) {
            _replayLevel = _replayLevel + 1 < _currentLevel ? _replayLevel + 1 : 0;
            return;
        }
        if (_currentLevel < std::numeric_limits<int>::max())
            _currentLevel += 1;
    }
    // Posts the level to the save writer, without waiting for the disk. A failure is logged as an
    // error ("The level could not be saved: ...") once it is known, at once with a writer that
    // writes at once, else on a later frame; it changes nothing else: the level in memory stays,
    // and the file on disk keeps its last good save. False when the failure is known already.
    bool Save();
    // True for a game started at a chosen level: it writes no save.
    bool Trial() const;
    // A game rebuilt while running (new content) goes on from the level the old one had reached,
    // whatever its save on disk says: that save may have failed.
    void GoOnFrom(int level) { _currentLevel = level < 1 ? 1 : level; }

protected:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnFrame() override { ReportFailedSave(); }

private:
    void LoadFromDisk();
    // Writes and waits. Failures propagate: the engine reports them as an error of the pause hook,
    // and the level in memory stays as it was.
    void SaveOnDisk();
    std::vector<std::uint8_t> Serialized() const;
    // Logs the failure of the last posted save once it is known; false when it did.
    bool ReportFailedSave();

    Thornvale::Commons::Utilities::SaveSlot _save{PLAYER_DATA};
    int _currentLevel = 1;
    int _replayLevel = 0; // 0: playing the level reached
};
