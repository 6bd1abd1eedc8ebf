#include "feedback/PaletteTint.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/SceneNode.h"

void PaletteTint::Apply(const PaletteBand& band) {
    const engine::Rgba colour = band.Colour(_part);
    const engine::SceneNode& node = Node();
    if (auto* mesh = node.GetComponent<engine::MeshDisplay>())
        mesh->color = colour;
    if (auto* sprite = node.GetComponent<engine::SpriteDisplay>())
        sprite->color = colour;
    if (auto* camera = node.GetComponent<engine::Camera>())
        camera->background = colour;
    if (auto* particles = node.GetComponent<engine::ParticleEffect>())
        particles->SetStartColor(colour);
}
