#include "feedback/LevelPalette.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "feedback/PaletteTint.h"
#include "level/ABattleZoneSource.h"
#include "level/LevelAssembler.h"
#include "level/LevelDescription.h"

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
    Show(level.level);
}

void LevelPalette::Show(int level) {
    if (_bands.empty())
        return;
    const std::size_t band = BandOf(_bands, level);
    if (band == _current)
        return;
    _current = band;
    Recolour(_bands[band]);
}

void LevelPalette::Recolour(const PaletteBand& band) {
    _found.clear();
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
