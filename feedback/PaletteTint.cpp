/*
 * Keeps a list of the tints that entered a scene and writes a band's colour into whatever their
 * nodes display. Each tint remembers its own slot in the list, so it can leave without a search,
 * and caches its node's displays between recolours.
 */
#include "feedback/PaletteTint.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/SceneNode.h"

std::vector<PaletteTint*>& PaletteTint::Registry() {
    static std::vector<PaletteTint*> registry;
    return registry;
}

void PaletteTint::OnCreate() {
    // Found now, as the scene is built or a pool grows, rather than all at once in the frame of
    // the first recolour.
    Find();
    // A tint that already holds a slot must not be added twice, as the destructor removes a single
    // entry.
    if (_slot.index != Slot::kNone)
        return;
    _slot.index = Registry().size();
    Registry().push_back(this);
}

PaletteTint::~PaletteTint() {
    if (_slot.index == Slot::kNone)
        return;
    // Fills the gap with the last entry instead of shifting the rest. With five tints, freeing
    // slot 1 moves the tint of slot 4 there and sets its index to 1 before the list shrinks to
    // four. Freeing the last one just rewrites its own slot.
    std::vector<PaletteTint*>& registry = Registry();
    registry[_slot.index] = registry.back();
    registry[_slot.index]->_slot.index = _slot.index;
    registry.pop_back();
}

const PaletteTint::Displays& PaletteTint::Find() {
    const engine::SceneNode& node = Node();
    // A fresh or copied tint has seen 0 components, while its node holds at least the tint itself,
    // so the first call does look.
    if (_displays.componentsSeen == node.Components().size())
        return _displays;
    _displays.componentsSeen = node.Components().size();
    _displays.mesh = node.GetComponent<engine::MeshDisplay>();
    _displays.sprite = node.GetComponent<engine::SpriteDisplay>();
    _displays.camera = node.GetComponent<engine::Camera>();
    _displays.particles = node.GetComponent<engine::ParticleEffect>();
    return _displays;
}

void PaletteTint::Apply(const PaletteBand& band) {
    const engine::Rgba colour = band.Colour(_part);
    const Displays& shown = Find();
    if (shown.mesh)
        shown.mesh->color = colour;
    if (shown.sprite)
        shown.sprite->color = colour;
    if (shown.camera)
        shown.camera->background = colour;
    if (shown.particles)
        shown.particles->SetStartColor(colour);
}
