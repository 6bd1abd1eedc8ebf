/*
 * Turns a colour index into a texture coordinate and fills the colour list from the texture.
 * Generate numbers cells row by row and CellCentre reverses that numbering, so the two must change
 * together.
 */
#include "terrain/Palette.h"

#include <algorithm>

#include "engine/core/Log.h"

engine::Vec2 Palette::GetUVCoord(int colorIndex) const {
    const int count = static_cast<int>(_colors.size());
    if (colorIndex < 0 || colorIndex >= count) {
        engine::Log::Warning("Index " + std::to_string(colorIndex) +
                                 " is out of range, colors count: " + std::to_string(count),
                             this);
        // With no colours count - 1 is -1; the inner max keeps the upper bound at 0, since
        // std::clamp needs low <= high.
        colorIndex = std::clamp(colorIndex, 0, std::max(0, count - 1));
    }
    return CellCentre(colorIndex);
}

engine::Vec2 Palette::CellCentre(int colorIndex) const {
    const float nc = static_cast<float>(Columns());
    const float nr = static_cast<float>(Rows());
    // With 4 columns and 2 rows, index 5 is row 1, column 1, centred at (0.375, 0.75).
    const int row = colorIndex / Columns();
    const int column = colorIndex - Columns() * row;
    return {(1.0f / nc) * static_cast<float>(column) + (1.0f / nc) * 0.5f,
            (1.0f / nr) * 0.5f + (1.0f / nr) * static_cast<float>(row)};
}

void Palette::Generate() {
    if (!_palette) {
        engine::Log::Warning("Please assign a valid texture.", this);
        return;
    }
    _colors.clear();
    const int cellHeight = _palette->height / Rows();
    const int cellWidth = _palette->width / Columns();
    for (int row = 0; row < Rows(); ++row)
        for (int column = 0; column < Columns(); ++column)
            _colors.push_back(_palette->GetPixel(column * cellWidth, row * cellHeight).ToRgba());
}
