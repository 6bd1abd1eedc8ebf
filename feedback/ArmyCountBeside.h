#pragma once
// Keeps the army's count from being drawn over a zone's count. The army's count rides above its
// front, the zone's stands above its enemies, so the two meet when the army fights its way in;
// then the army's count steps aside to stand beside the zone's, at its own height, and the two
// read as the one comparison that matters ("32" against "5"). Back over the army once they part.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}
class LevelAssembler;

class ArmyCountBeside : public engine::Component {
    ENGINE_COMPONENT(ArmyCountBeside)
public:
    // --- designer values ---
    engine::Ref<engine::TextLabel> _armyCount; // on a child of the node the army's counter moves
    LevelAssembler* _level = nullptr;          // whose zones' counts it keeps clear of
    float _gap = 0.25f;                        // world units between the two counts' boxes

protected:
    void OnLateFrame() override;

private:
    // The sideways shift (world units) that takes the army's count, centred at `x` and `y` with
    // `halfWidth` and `halfHeight`, clear of every zone's count; 0 when nothing is in its way.
    float ShiftClearOfZones(float x, float y, float halfWidth, float halfHeight) const;
};
