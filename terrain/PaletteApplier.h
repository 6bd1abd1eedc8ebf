#pragma once
// Design-time tool: colours its node's mesh flat with one palette colour, by pointing every
// texture coordinate of a copy of the mesh at the centre of that colour's cell. The shared mesh is
// left untouched; the copy becomes the display's own mesh.
#include <memory>

#include "engine/scene/Component.h"
#include "terrain/Palette.h"

class PaletteApplier : public engine::Component {
    ENGINE_COMPONENT(PaletteApplier)
public:
    std::shared_ptr<Palette> _palette; // designer value
    int _selectedColorIndex = 0;       // the index last applied (hidden from the designer)

    const std::shared_ptr<Palette>& GetPalette() const { return _palette; }
    int SelectedColorIndex() const { return _selectedColorIndex; }

    void ApplyColor(int colorIndex);
};
