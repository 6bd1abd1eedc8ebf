#pragma once
// A smoothed frame-time counter ("16.7 ms (60 fps)") drawn at the top of the screen by the
// engine's debug-text pass. It measures real (unscaled) frame time.
#include <string>

#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/render/DebugText.h"
#include "engine/render/TextAlign.h"
#include "engine/scene/Component.h"

namespace Thornvale::Commons::DebugUtilities {

class FpsDisplay : public engine::Component {
    ENGINE_COMPONENT(FpsDisplay)
public:
    // --- designer values ---
    int m_fontSize = 10;
    engine::Rgba m_textColor{0, 0, 0, 1};
    engine::TextAlign m_textAnchor = engine::TextAlign::UpperLeft;

    // Milliseconds with one decimal, then frames per second as a whole number, both rounded half
    // away from zero.
    static constexpr const char* FORMAT = "%.1f ms (%.0f fps)";

    // The text the next pass draws.
    std::string Text() const;
    const engine::GuiRect& Rect() const { return m_rect; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    // The pass must never call a component that is gone: a scene torn down as a whole disables
    // nothing, and the subscription leaves the pass as the component goes.
    engine::Subscription _onPass;
    struct TextStyle {
        engine::TextAlign anchor = engine::TextAlign::UpperLeft;
        int fontSize = 0;
        engine::Rgba color;
    };

    void DrawPass();

    float m_deltaTime = 0.0f; // smoothed frame time, seconds
    engine::GuiRect m_rect;
    TextStyle m_style;
};

} // namespace Thornvale::Commons::DebugUtilities
