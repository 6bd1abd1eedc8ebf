#include "terrain/PaletteApplier.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MeshDisplay.h"
#include "engine/scene/SceneNode.h"

void PaletteApplier::ApplyColor(int colorIndex) {
    auto* display = GetComponent<engine::MeshDisplay>();
    if (!_palette || display == nullptr || !display->sharedMesh) {
        engine::Log::Warning("PaletteApplier needs a palette and a mesh display with a shared mesh.", this);
        return;
    }
    // Clamped here, so GetUVCoord never warns (an empty palette falls back to its first cell).
    const int count = static_cast<int>(_palette->Colors().size());
    _selectedColorIndex = std::clamp(colorIndex, 0, std::max(0, count - 1));

    std::shared_ptr<engine::Mesh> copy = engine::Mesh::Copy(*display->sharedMesh);
    copy->name = _palette->name + " Mesh";
    const engine::Vec2 uv =
        count > 0 ? _palette->GetUVCoord(_selectedColorIndex) : _palette->CellCentre(_selectedColorIndex);
    // A mesh without texture coordinates gets one per vertex, so the colour shows.
    copy->uv.assign(copy->vertices.size(), uv);
    copy->NotifyChanged();
    display->mesh = copy;
}
