#pragma once
// The won window's short count-up: when the window opens, the soldiers saved count up from 0, then
// the stars earned light one after another, each with a pop, and only then does the window's
// button ("下一关") appear, so the player sees the score before moving on.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class ScreenElement;
class SceneNode;
class TextLabel;
} // namespace engine

class WonTally : public engine::Component {
    ENGINE_COMPONENT(WonTally)
public:
    // --- designer values ---
    engine::Ref<engine::TextLabel> _savedLabel;
    std::vector<engine::Ref<engine::ScreenElement>> _stars;
    engine::Ref<engine::SceneNode> _button;
    float _countSeconds = 0.5f; // the count-up of the soldiers saved
    float _starSeconds = 0.15f; // between two stars lighting
    float _starPop = 1.4f;      // a star's scale as it lights
    engine::Rgba _earned{1, 0.8f, 0.2f, 1};
    engine::Rgba _missing{0.3f, 0.3f, 0.4f, 1};

    // What the next opening of the window counts up to.
    void Set(int saved, int stars);
    bool Finished() const { return _time >= Duration(); }
    float Duration() const { return _countSeconds + _starSeconds * static_cast<float>(_starCount); }

    // "救出 23 名士兵".
    static std::string SavedText(int saved);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Show();

    int _saved = 0;
    int _starCount = 0;
    float _time = 0.0f;
};
