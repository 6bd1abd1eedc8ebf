/*
 * Level starts arrive as an event and are reduced to a band index. The index then passes through
 * one gate, which limits it to the table and drops it when that band is already shown. Only a real
 * change goes on to gather the tints and colour them.
 */
#include "feedback/LevelPalette.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "feedback/PaletteTint.h"
#include "level/ABattleZoneSource.h"
#include "level/LevelAssembler.h"
#include "level/LevelDescription.h"

// Stops at the first band that begins above the level, so the bands must be in ascending order.
// With first levels 1, 10 and 20, level 12 gives index 1. A level below them all gives 0, as does
// an empty table.
std::size_t LevelPalette::BandOf(const std::vector<PaletteBand>& bands, int level) {
    std::size_t band = 0;
    for (std::size_t i = 1; i < bands.size() && bands[i].firstLevel <= level; ++i)
        band = i;
    return band;
}

void LevelPalette::OnCreate() {
    if (ABattleZoneSource* source = _levelSource.Get())
        _onLevelBegun = source->Assembler().OnLevelBegun.Subscribe<&LevelPalette::OnLevelBegun>(this);
}

void LevelPalette::OnDestroyed() {
    _onLevelBegun.End();
}

void LevelPalette::OnLevelBegun(const LevelDescription& level) {
    // A level of the table is coloured by its number, a hand-made one by the band it chose.
    if (level.level > 0)
        Show(level.level);
    else
        ShowBand(static_cast<std::size_t>(std::max(0, level.band)));
}

void LevelPalette::Show(int level) {
    ShowBand(BandOf(_bands, level));
}

void LevelPalette::ShowBand(std::size_t band) {
    if (_bands.empty())
        return;
    // The empty check has to come first, since size() - 1 would wrap around on an empty table.
    band = std::min(band, _bands.size() - 1);
    if (band == _current)
        return;
    _current = band;
    Recolour(_bands[band]);
}

void LevelPalette::Recolour(const PaletteBand& band) {
    _found.clear();
    // The registry spans scenes and keeps tints until they are freed, hence the tests for life and
    // scene.
    if (const engine::Scene* scene = GetScene())
        for (PaletteTint* tint : PaletteTint::Entered())
            if (tint->IsAlive() && tint->GetScene() == scene)
                _found.push_back(tint);
    for (const engine::SceneNode* tree : _templates)
        if (tree)
            tree->GetComponentsInChildren(_found, true);
    for (PaletteTint* tint : _found)
        tint->Apply(band);
}
