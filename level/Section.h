#pragma once
// One designer-made piece of a level: clip shapes that carve its tunnels and caves, and spawn
// zones of recruits. The level builders place sections one above the other, cut each into the
// soil and re-arm its recruits. What a section holds is collected once, at creation, from its
// node and its active descendants, and never changes after.
#include <vector>

#include "engine/scene/Component.h"

class ClippableTerrain;
class IClipInitializable;
class SpawnZone;

// The designer values of Section, one value: the component derives from it, so a template copy
// takes them whole and a value added here cannot be left behind.
struct SectionSettings {
    float _height = 20.0f; // extent along y, world units

    bool operator==(const SectionSettings&) const = default;
};

class Section final : public engine::Component, public SectionSettings {
    ENGINE_COMPONENT(Section)
public:
    // Extent of every section along x; only the outline uses it.
    static constexpr float Width = 7.0f;

    // --- designer values (SectionSettings) ---
    using Settings = SectionSettings;
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    Section() = default;
    // A copy collects its own shapes and zones at its creation.
    Section(const Section& other) : Component(other), SectionSettings(other) {}

    float Height() const { return _height; }
    int NeutralGuyCount() const { return _neutralGuyCount; }

    // Cuts every clip shape into `target`. Each shape reads its own world position, so place the
    // section first.
    void Clip(ClippableTerrain& target);
    void ResetSpawnZones();

    // The section's rectangle in blue in the debug view (a designer aid).
    void DrawOutline() const;

protected:
    void OnCreate() override;

private:
    int _neutralGuyCount = 0;
    std::vector<SpawnZone*> _spawnZone;
    std::vector<IClipInitializable*> _clippers;
};
