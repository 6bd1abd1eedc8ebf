/*
 * Between OnEnable and OnDisable, each cut the tool reports reaches OnGrassCutted, which asks
 * GrassNear before it moves the node and plays the effect found in OnCreate. GrassNear turns the
 * cut into a range of grid cells and measures distances only to those blocks' tufts. A cut with no
 * tuft in reach changes nothing.
 */
#include "terrain/GrassCuttedEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneNode.h"
#include "terrain/ClippableTerrain.h"
#include "terrain/DestructibleBlock.h"
#include "terrain/RuntimeCircleClipper.h"

void GrassCuttedEffect::OnCreate() {
    _grass = GetComponent<engine::ParticleEffect>();
}

void GrassCuttedEffect::OnEnable() {
    if (!_grassCutter)
        return;
    // One handler however often it is enabled.
    _onGrassCutted = _grassCutter->OnGrassCutted.Subscribe<&GrassCuttedEffect::OnGrassCutted>(this);
}

void GrassCuttedEffect::OnDisable() {
    _onGrassCutted.End();
}

void GrassCuttedEffect::OnGrassCutted(engine::Vec3 worldPos) {
    const ClippableTerrain* terrain = _grassCutter ? _grassCutter->terrain.Get() : nullptr;
    if (terrain == nullptr || !GrassNear(*terrain, worldPos.XY()))
        return;
    Node().SetPosition(worldPos);
    if (_grass)
        _grass->Play();
}

bool GrassCuttedEffect::GrassNear(const ClippableTerrain& terrain, engine::Vec2 point) const {
    const float reach = _circleCastRadius + _grassRadius;
    // A negative reach must stop here, since its square below would pass as a positive one.
    if (!point.IsFinite() || !std::isfinite(reach) || reach < 0.0f)
        return false;
    const engine::Vec2 local = point - terrain.GetPosition();
    // A tuft stands on its block's edge, so one block more on every side covers any that the
    // grid's rounding or the outer border puts just beyond its cell.
    const auto cell = [&](float c) {
        const float q = std::floor(c / terrain._blockSize);
        // Clamped before the cast, which is undefined outside int's range; -2 plus the extra block
        // is still -1, leaving the loop empty.
        return q < -2.0f ? -2 : q > 1e6f ? 1000000 : static_cast<int>(q);
    };
    // With blocks 2 wide, local.x 5 and reach 0.6, both ends fall in column 2, so columns 1 to 3
    // are searched.
    const int x0 = std::max(0, cell(local.x - reach) - 1),
              x1 = std::min(terrain.ResolutionX() - 1, cell(local.x + reach) + 1);
    const int y0 = std::max(0, cell(local.y - reach) - 1),
              y1 = std::min(terrain.ResolutionY() - 1, cell(local.y + reach) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const DestructibleBlock* block = terrain.BlockAt(x, y);
            if (block == nullptr)
                continue;
            for (const engine::SceneNode* tuft : block->Bushes())
                if ((tuft->Position().XY() - point).SqrMagnitude() < reach * reach)
                    return true;
        }
    return false;
}
