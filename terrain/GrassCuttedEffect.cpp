#include "terrain/GrassCuttedEffect.h"

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "terrain/RuntimeCircleClipper.h"

void GrassCuttedEffect::OnCreate() {
    _grass = GetComponent<engine::ParticleEffect>();
    _mask = engine::Layers::GetMask({kGrassLayer});
}

void GrassCuttedEffect::OnEnable() {
    if (!_grassCutter) return;
    // One handler however often it is enabled.
    _onGrassCutted = _grassCutter->OnGrassCutted.Subscribe<&GrassCuttedEffect::OnGrassCutted>(this);
}

void GrassCuttedEffect::OnDisable() { _onGrassCutted.End(); }

void GrassCuttedEffect::OnGrassCutted(engine::Vec3 worldPos) {
    if (GetScene()->Physics().OverlapCircle(worldPos.XY(), _circleCastRadius, _mask) == nullptr) return;
    Node().SetPosition(worldPos);
    if (_grass) _grass->Play();
}
