#pragma once
// A free on-screen debug message, drawn in a strip along the top of the screen by the engine's
// debug-text pass. The most recently started label is DebugLabel::Instance().
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/render/DebugText.h"
#include "engine/render/TextAlign.h"
#include "engine/scene/Component.h"

namespace Thornvale::Commons::DebugUtilities {

class DebugLabel : public engine::Component {
    ENGINE_COMPONENT(DebugLabel)
public:
    // --- designer values ---
    engine::Rgba _textColor{0, 0, 0, 0};
    int _fontSize = 0; // 0: the text renderer's default size
    engine::TextAlign _textAnchor = engine::TextAlign::UpperRight;

    static DebugLabel* Instance() { return s_instance.Get(); }

    // Shows `message` from now on.
    void Print(std::string message) { _message = std::move(message); }
    // Shows nothing.
    void Clear() { _message.reset(); }

    const engine::GuiRect& Rect() const { return _rect; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawPass();

    static inline engine::Ref<DebugLabel> s_instance;
    engine::GuiRect _rect;
    std::optional<std::string> _message;
    // The pass must never call a component that is gone: a scene torn down as a whole disables
    // nothing, and the subscription leaves the pass as the component goes.
    engine::Subscription _onPass;
};

} // namespace Thornvale::Commons::DebugUtilities
