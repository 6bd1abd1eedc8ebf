/*
 * Draws the current message whenever the debug-text pass runs, from enable until disable. The
 * strip is worked out once in OnStart and reused by each DrawPass.
 */
#include "commons/debug/DebugLabel.h"

#include "commons/debug/DebugStrip.h"

namespace Thornvale::Commons::DebugUtilities {

void DebugLabel::OnStart() {
    s_instance = this;
    _rect = DebugStrip::TopOf(GetScene()->Screen());
}

void DebugLabel::OnEnable() {
    _onPass = engine::DebugText::OnPass().Subscribe<&DebugLabel::DrawPass>(this);
}

void DebugLabel::OnDisable() {
    _onPass.End();
}

void DebugLabel::DrawPass() {
    // A cleared label stays subscribed and simply draws nothing.
    if (_message)
        engine::DebugText::Draw(*_message, _rect, _textAnchor, _fontSize, _textColor);
}

} // namespace Thornvale::Commons::DebugUtilities
