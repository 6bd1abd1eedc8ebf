/*
 * Keeps a running average of the frame time and draws it on the debug-text pass while enabled.
 * OnFrame feeds the average, and DrawPass formats it with the rectangle and style that OnStart
 * stored.
 */
#include "commons/debug/FpsDisplay.h"

#include <cmath>
#include <cstdio>

#include "commons/debug/DebugStrip.h"
#include "engine/core/GameTime.h"

namespace Thornvale::Commons::DebugUtilities {

void FpsDisplay::OnStart() {
    // Taken once, so later changes to the designer values do not alter the drawn text.
    m_rect = DebugStrip::TopOf(GetScene()->Screen());
    m_style = TextStyle{m_textAnchor, m_fontSize, m_textColor};
}

void FpsDisplay::OnEnable() {
    _onPass = engine::DebugText::OnPass().Subscribe<&FpsDisplay::DrawPass>(this);
}

void FpsDisplay::OnDisable() {
    _onPass.End();
}

void FpsDisplay::OnFrame() {
    // Moves a tenth of the way to the newest frame: 0.020 s followed by a 0.010 s frame gives
    // 0.019 s.
    m_deltaTime += (Time().unscaledDeltaTime - m_deltaTime) * 0.1f;
}

std::string FpsDisplay::Text() const {
    // printf rounds exact ties to even; rounding first keeps ties away from zero.
    const double milliseconds = std::round(static_cast<double>(m_deltaTime) * 1000.0 * 10.0) / 10.0;
    const double fps = std::round(1.0 / static_cast<double>(m_deltaTime));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, FORMAT, milliseconds, fps);
    return buffer;
}

void FpsDisplay::DrawPass() {
    engine::DebugText::Draw(Text(), m_rect, m_style.anchor, m_style.fontSize, m_style.color);
}

} // namespace Thornvale::Commons::DebugUtilities
