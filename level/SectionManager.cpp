/*
 * Supplies live sections for a level: it finds the level's shape in the table, draws template
 * indices from a generator seeded by the seed and the level, and takes one section per index from
 * that template's pool. OnCreate must run first, as it makes the pools and the live tutorial
 * section. _poolsMap records which pool each section on loan came from, so Return can send it
 * back. The tutorial section has no pool and is only switched on and off.
 */
#include "level/SectionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "level/Section.h"

SectionManager::SectionManager(const SectionManager& other)
    : Component(other), ISectionManager(other), SectionManagerSettings(other) {}

namespace {

// A small generator whose numbers are the same on every platform (the standard distributions
// are not), so a level's sections are too.
class LevelRandom {
public:
    // The seed fills the upper 32 bits and the level the lower 32, so two different pairs never
    // start from the same state.
    LevelRandom(std::uint32_t seed, int level)
        : _state((static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint32_t>(level)) {}
    std::uint64_t Next() {
        // The state moves on by an odd constant with unsigned wraparound, so it passes through all
        // 64-bit values before it repeats; the lines below only mix the result.
        std::uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t _state;
};

} // namespace

namespace {

// One draw from `weights` in proportion to them, `unit` in [0, 1) from the level's generator.
int Draw(const std::vector<double>& weights, double total, double unit) {
    // Walks along the weights, using up `at`: with weights 2, 0, 3 and unit 0.5, `at` starts at
    // 2.5, drops to 0.5 after the first, passes the zero weight and stops at index 2. With unit
    // 0.3 it is 1.5 and index 0 is chosen.
    double at = unit * total;
    std::size_t chosen = 0;
    while (chosen + 1 < weights.size() && (weights[chosen] == 0.0 || at >= weights[chosen])) {
        at -= weights[chosen];
        ++chosen;
    }
    // Rounding may leave the walk on a closed template at the end: take the last open one.
    while (weights[chosen] == 0.0 && chosen > 0)
        --chosen;
    return static_cast<int>(chosen);
}

double Sum(const std::vector<double>& weights) {
    double total = 0.0;
    for (const double weight : weights)
        total += weight;
    return total;
}

} // namespace

std::vector<int> SectionManager::PickTemplates(int playerLevel) {
    std::vector<int> picks;
    std::vector<double> weights(_sections.size(), 0.0);
    std::vector<double> openingWeights(_sections.size(), 0.0);
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        // The settings lists run parallel to _sections and may be shorter: a template past their
        // end is open from the start, has weight 1 and may open a level.
        const bool open = i >= _firstLevels.size() || _firstLevels[i] <= playerLevel;
        const double weight = i < _weights.size() ? std::max(0.0, static_cast<double>(_weights[i])) : 1.0;
        weights[i] = open ? weight : 0.0;
        openingWeights[i] = i >= _opensLevels.size() || _opensLevels[i] ? weights[i] : 0.0;
    }
    const double total = Sum(weights);
    // With no open template the result is empty; Draw would otherwise fall back to index 0, a
    // closed one.
    if (!(total > 0.0))
        return picks;
    double openingTotal = Sum(openingWeights);
    // When no open template may come first, the first slot draws from all the open ones instead of
    // leaving the level without sections.
    if (!(openingTotal > 0.0)) {
        openingWeights = weights;
        openingTotal = total;
    }
    // One draw per slot whatever the first slot may take, so the later slots are the same picks
    // as they would be without that rule.
    LevelRandom random(_seed, playerLevel);
    const int count = GetLevelData(playerLevel).SectionsCount();
    for (int slot = 0; slot < count; ++slot) {
        const double unit = random.Unit();
        picks.push_back(slot == 0 ? Draw(openingWeights, openingTotal, unit) : Draw(weights, total, unit));
    }
    return picks;
}

void SectionManager::OnCreate() {
    // Pools are made in the order of _sections, so an index from PickTemplates or Take names the
    // same template in both lists.
    _pools.clear();
    for (Section* sectionTemplate : _sections)
        _pools.push_back(std::make_unique<ObjectPool<Section>>(sectionTemplate, true, false, GetScene()));
    // From here on _tutorialSection refers to the live copy instead of the template, and that copy
    // is what Return compares against.
    if (Section* tutorialTemplate = _tutorialSection.Get()) {
        Section* tutorial = GetScene()->Instantiate(*tutorialTemplate);
        tutorial->Node().SetActive(false);
        _tutorialSection = tutorial;
    }
}

Section* SectionManager::TutorialSection() const {
    return _tutorialSection.Get();
}

LevelData SectionManager::GetLevelData(int playerLevel) {
    if (playerLevel <= 1)
        return _tutorialData;
    // The first row that reaches the level wins, so rows must ascend by MaxLevel: with rows 5 and
    // 10, level 6 takes the second and level 11 the default.
    for (const LevelDataContainer& row : _levelData)
        if (row.MaxLevel >= playerLevel)
            return row.Data;
    return _defaultData;
}

void SectionManager::GetSections(int playerLevel, std::vector<Section*>& result) {
    result.clear();
    // The tutorial gives at most one section, whatever number its level data asks for.
    if (playerLevel <= 1) {
        if (Section* tutorial = _tutorialSection.Get()) {
            tutorial->Node().SetActive(true);
            result.push_back(tutorial);
        }
        return;
    }
    // Without templates there is nothing to pick from; the builder reports the empty level.
    if (_pools.empty())
        return;
    for (const int index : PickTemplates(playerLevel)) {
        ObjectPool<Section>& pool = *_pools[static_cast<std::size_t>(index)];
        Section* section = pool.Get();
        _poolsMap[section] = &pool;
        result.push_back(section);
    }
}

void SectionManager::Return(Section* section) {
    // Checked before the map lookup, because the tutorial section is never entered there and would
    // be reported as foreign.
    if (section != nullptr && section == _tutorialSection.Get()) {
        section->Node().SetActive(false);
        return;
    }
    auto entry = _poolsMap.find(section);
    if (entry == _poolsMap.end()) {
        engine::Log::Warning(kForeignSectionWarning, this);
        return;
    }
    entry->second->Return(section);
    // Erasing the entry means that a second return of the same section ends in the warning above
    // and does not reach the pool twice.
    _poolsMap.erase(entry);
}

void SectionManager::Return(const std::vector<Section*>& sections) {
    for (Section* section : sections)
        Return(section);
}

Section* SectionManager::Take(const std::string& templateName) {
    // The tutorial is matched first, so it wins over a pooled template of the same name; among
    // pooled templates the first match wins.
    Section* tutorial = _tutorialSection.Get();
    if (tutorial && tutorial->Node().Name() == templateName)
        return tutorial;
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        if (_sections[i]->Node().Name() != templateName || i >= _pools.size())
            continue;
        Section* section = _pools[i]->Get();
        _poolsMap[section] = _pools[i].get();
        return section;
    }
    return nullptr;
}
