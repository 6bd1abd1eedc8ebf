/*
 * Each late frame asks the stall watch whether the army is counting down and passes the answer to
 * the camera. It then either hides the label or places it over the soldiers, and the event goes
 * out only when the number changes.
 */
#include "feedback/StallCountdown.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "army/ArmyStallWatch.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"
#include "feedback/ArmyFollow.h"

void StallCountdown::OnLateFrame() {
    // An empty army never counts, which also keeps the average below from dividing by zero.
    const bool counting = _watch && _army && !_army->Pooled().Empty() && _watch->CountingDown();
    if (ArmyFollow* follow = _follow.Get())
        follow->ShowWholeArmy(counting);
    if (!counting) {
        Show(0);
        return;
    }
    float highest = -std::numeric_limits<float>::infinity();
    float sumX = 0.0f;
    for (const GuyController* guy : _army->Pooled()) {
        highest = std::max(highest, guy->Node().Position().y);
        sumX += guy->Node().Position().x;
    }
    if (engine::TextLabel* label = _label.Get()) {
        const float x = sumX / static_cast<float>(_army->Pooled().Count());
        const engine::Vec3 at = label->Node().Position();
        label->Node().SetPosition({x, highest + _aboveArmy, at.z});
    }
    // Rounded up, so 2.3 seconds show as 3. The minimum of 1 holds while counting, because 0 means
    // that no countdown runs.
    Show(std::max(1, static_cast<int>(std::ceil(_watch->SecondsLeft()))));
}

void StallCountdown::Show(int seconds) {
    if (engine::TextLabel* label = _label.Get()) {
        label->Node().SetActive(seconds > 0);
        if (seconds > 0)
            label->text = std::to_string(seconds);
    }
    if (seconds == _shown)
        return;
    // Stored before the event is raised, so a listener that reads SecondsShown gets the new
    // number.
    _shown = seconds;
    OnCountdown.Raise(seconds);
}
