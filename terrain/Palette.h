#pragma once
// A palette texture divided into a grid of equal colour cells. Colour index k is cell
// (k mod columns, k / columns); rows count upward from the texture's bottom edge. PaletteApplier
// colours a mesh flat from it; the game's own soil takes its colour from colours.json instead.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

class Palette : public engine::Object {
public:
    std::string name = "Palette";
    // --- designer values ---
    std::shared_ptr<engine::Texture> _palette;
    int _columns = 1;                  // at least 1
    int _rows = 1;                     // at least 1
    std::vector<engine::Rgba> _colors; // filled by Generate, stored with the asset

    const std::vector<engine::Rgba>& Colors() const { return _colors; }
    // Texture coordinate of the centre of the colour's cell. An index out of range is reported
    // and clamped; with no colours at all the first cell is used.
    engine::Vec2 GetUVCoord(int colorIndex) const;
    // The centre of cell `colorIndex` (not checked against the colour list).
    engine::Vec2 CellCentre(int colorIndex) const;
    // Designer button: samples every cell's bottom-left pixel, in colour-index order.
    void Generate();

private:
    int Columns() const { return _columns < 1 ? 1 : _columns; }
    int Rows() const { return _rows < 1 ? 1 : _rows; }
};
