/*
 * Prepares and cuts each listed shape in list order at start, skipping empty references.
 */
#include "terrain/ClipDebug.h"

#include "terrain/BoxClipper.h"
#include "terrain/CircleClipper.h"
#include "terrain/ClippableTerrain.h"

namespace {

template <class Shape> void CutAll(ClippableTerrain& terrain, const std::vector<engine::Ref<Shape>>& shapes) {
    for (const engine::Ref<Shape>& shape : shapes) {
        if (!shape)
            continue;
        // Must precede ExecuteClip, which reads the bounds and vertices stored here.
        shape->Init(terrain.GetPosition());
        terrain.ExecuteClip(*shape);
    }
}

} // namespace

void ClipDebug::OnStart() {
    if (!terrain)
        return;
    CutAll(*terrain, boxes);
    CutAll(*terrain, circles);
}
