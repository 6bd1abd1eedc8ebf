#pragma once
// Scores a level as it ends (LevelAssembler::OnLevelEnded). A win earns one to three stars from
// the share of the level's army (the soldiers it started with and every recruit it could pick up)
// still standing at the flag; the best stars of each level are kept (ProgressManager), and the won
// window counts them up (WonTally). A loss fills the lost window with why, in the player's words,
// and how many enemies were still standing.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}
class GuyPool;
class LevelAssembler;
class ProgressManager;
class WonTally;
struct LevelOutcome;

class LevelResult : public engine::Component {
    ENGINE_COMPONENT(LevelResult)
public:
    // Shares of the army saved that earn three and two stars; any win earns one.
    static constexpr float kThreeStars = 0.6f;
    static constexpr float kTwoStars = 0.3f;

    // --- designer values ---
    LevelAssembler* _level = nullptr;
    const GuyPool* _army = nullptr;
    const GuyPool* _enemies = nullptr;
    engine::Ref<ProgressManager> _progress;
    engine::Ref<WonTally> _tally;
    engine::Ref<engine::TextLabel> _lostReason;

    static int StarsFor(int saved, int army);
    // The lost window's line for a level outcome's reason.
    static std::string ReasonText(const std::string& reason, int enemiesLeft);

    int LastStars() const { return _lastStars; }
    int LastSaved() const { return _lastSaved; }

protected:
    void OnCreate() override;

private:
    void OnLevelEnded(const LevelOutcome& outcome);

    int _lastStars = 0;
    int _lastSaved = 0;
};
