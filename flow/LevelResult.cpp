/*
 * Turns a level's end into what the player is told: a loss becomes a line of text, a win a star
 * count for the progress and the tally. OnCreate() subscribes only when there is a level, which
 * OnLevelEnded() relies on. A missing pool counts as zero soldiers.
 */
#include "flow/LevelResult.h"

#include <algorithm>

#include "army/GuyPool.h"
#include "engine/render/TextLabel.h"
#include "flow/ProgressManager.h"
#include "flow/WonTally.h"
#include "level/LevelAssembler.h"
#include "level/LevelOutcome.h"

int LevelResult::StarsFor(int saved, int army) {
    // Keeps a zero army out of the division below; a win with nobody left still earns one star.
    if (army <= 0 || saved <= 0)
        return 1;
    const float share = static_cast<float>(saved) / static_cast<float>(army);
    return share >= kThreeStars ? 3 : share >= kTwoStars ? 2 : 1;
}

std::string LevelResult::ReasonText(const std::string& reason, int enemiesLeft) {
    // A reason that matches neither constant is shown as it came.
    std::string why = reason == LevelOutcome::kArmyGone     ? "士兵全部阵亡"
                      : reason == LevelOutcome::kCannotGoOn ? "军队无法前进"
                                                            : reason;
    if (enemiesLeft > 0)
        why += "，还剩 " + std::to_string(enemiesLeft) + " 个敌人";
    return why;
}

void LevelResult::OnCreate() {
    if (!_level)
        return;
    Listen(_level->OnLevelEnded.Subscribe<&LevelResult::OnLevelEnded>(this));
}

void LevelResult::OnLevelEnded(const LevelOutcome& outcome) {
    if (!outcome.won) {
        const int enemies = _enemies ? static_cast<int>(_enemies->Pooled().Count()) : 0;
        if (engine::TextLabel* label = _lostReason.Get())
            label->text = ReasonText(outcome.reason, enemies);
        return;
    }
    const LevelDescription& level = _level->Description();
    // Recruits count whether or not they joined: 10 at the start and pieces of 3 and 2 make 15, so
    // 12 saved is a share of 0.8.
    int army = level.startingArmy;
    for (const LevelPiece& piece : level.pieces)
        army += piece.recruits;
    _lastSaved = _army ? static_cast<int>(_army->Pooled().Count()) : 0;
    _lastStars = StarsFor(_lastSaved, army);
    if (ProgressManager* progress = _progress.Get())
        progress->RecordStars(outcome.level, _lastStars);
    if (WonTally* tally = _tally.Get())
        tally->Set(_lastSaved, _lastStars);
}
