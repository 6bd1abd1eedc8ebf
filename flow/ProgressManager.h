#pragma once
// Holds the player's progress (PlayerProgress) for the running game, beside the level number that
// PlayerDataManager keeps. It is loaded from "progress.data" in the persistent-data folder when
// the component is created (a missing file gives a fresh start; an unreadable one is moved aside
// as "progress.data.unreadable" with a warning, as the save file is), puts the saved switches into
// engine::PlayerSettings, and writes the file with the save's safe write whenever something in it
// changes and when the application is paused. A change in play (stars, a hint seen) is posted to
// the save writer without waiting for the disk; a pause and a changed switch wait for their write.
// A write that fails is logged once it is known and the game goes on: the progress in memory stays
// the authority.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/utilities/SaveSlot.h"
#include "engine/scene/Component.h"
#include "flow/PlayerProgress.h"

class ProgressManager : public engine::Component {
    ENGINE_COMPONENT(ProgressManager)
public:
    const PlayerProgress& Progress() const { return _progress; }
    int StarsOf(int level) const { return _progress.StarsOf(level); }
    // A won level's stars; the best is kept (and written when it improved).
    void RecordStars(int level, int stars);
    bool HintSeen(const std::string& hint) const { return _progress.hintsSeen.count(hint) > 0; }
    void MarkHintSeen(const std::string& hint);
    // engine::PlayerSettings changed (the pause window's switches, the M key): keep them. False
    // when the write failed (logged); the settings in memory hold for this run.
    bool SettingsChanged();

    // Reads the file; the component does so when it is created.
    void Load();
    // Writes the file now and waits; false (logged) when the folder or the disk refused.
    bool Save();

protected:
    void OnCreate() override { Load(); }
    void OnFrame() override { ReportFailedPost(); }
    void OnPause(bool paused) override {
        if (paused)
            Save();
    }

private:
    // Hands the file to the save writer; its failure is logged when it is known.
    void Post();
    void ReportFailedPost();
    std::vector<std::uint8_t> Serialized() const;

    PlayerProgress _progress;
    Thornvale::Commons::Utilities::SaveSlot _save{PlayerProgress::kFileName};
};
