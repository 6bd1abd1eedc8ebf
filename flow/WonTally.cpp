/*
 * Every picture of the tally is worked out afresh from one clock, which OnEnable restarts and
 * OnFrame advances, so values given to Set show at the next redraw.
 */
#include "flow/WonTally.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameTime.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"

std::string WonTally::SavedText(int saved) {
    return "救出 " + std::to_string(saved) + " 名士兵";
}

// Stars beyond the slots in _stars are cut off, as each one counted lengthens Duration() and so
// delays the button.
void WonTally::Set(int saved, int stars) {
    _saved = std::max(0, saved);
    _starCount = std::clamp(stars, 0, static_cast<int>(_stars.size()));
}

// Drawing at once clears the previous play's final picture before the first frame.
void WonTally::OnEnable() {
    _time = 0.0f;
    Show();
}

void WonTally::OnFrame() {
    // Unscaled: the tally plays the same whatever the game's speed.
    _time += Time().unscaledDeltaTime;
    Show();
}

void WonTally::Show() {
    const float counted = std::clamp(_time / _countSeconds, 0.0f, 1.0f);
    if (engine::TextLabel* label = _savedLabel.Get())
        label->text = SavedText(static_cast<int>(std::lround(counted * static_cast<float>(_saved))));
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        engine::ScreenElement* star = _stars[i].Get();
        if (!star)
            continue;
        // With the default times the stars light at 0.5, 0.65 and 0.8 seconds.
        const float litAt = _countSeconds + _starSeconds * static_cast<float>(i);
        const bool lit = static_cast<int>(i) < _starCount && _time >= litAt;
        star->color = lit ? _earned : _missing;
        // The pop shrinks back to the star's size within one star's time.
        const float pop = lit ? std::clamp((_time - litAt) / _starSeconds, 0.0f, 1.0f) : 1.0f;
        // For a _starPop of 1.4 the scale runs from 1.4 through 1.2 halfway to 1; unlit stars stay
        // at 1.
        const float scale = 1.0f + (_starPop - 1.0f) * (1.0f - pop);
        star->Node().SetLocalScale({scale, scale, 1});
    }
    if (engine::SceneNode* button = _button.Get())
        button->SetActive(Finished());
}
