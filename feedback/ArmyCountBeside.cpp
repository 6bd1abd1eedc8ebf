#include "feedback/ArmyCountBeside.h"

#include <cmath>

#include "army/BattleZone.h"
#include "army/BattleZoneUI.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneNode.h"
#include "level/LevelAssembler.h"

namespace {

// A count's box round its position, in world units: digits are a little over half an em wide and
// the line is 1.2 em high.
struct CountBox {
    float halfWidth, halfHeight;
};
CountBox BoxOf(const engine::TextLabel& label) {
    const float em =
        engine::TextLabel::kWorldUnitsPerFontPixel * label.fontSize * std::fabs(label.Node().LossyScale().y);
    return {0.28f * em * static_cast<float>(label.text.size()), 0.6f * em};
}

} // namespace

void ArmyCountBeside::OnLateFrame() {
    engine::TextLabel* count = _armyCount.Get();
    if (!count || !count->Node().Parent())
        return;
    engine::SceneNode& node = count->Node();
    float shift = 0.0f;
    if (node.ActiveInHierarchy() && !count->text.empty()) {
        const engine::Vec3 over = node.Parent()->Position(); // where the army's counter puts it
        const CountBox box = BoxOf(*count);
        shift = ShiftClearOfZones(over.x, over.y, box.halfWidth, box.halfHeight);
    }
    const engine::Vec3 local = node.LocalPosition();
    node.SetLocalPosition({shift, local.y, local.z});
}

float ArmyCountBeside::ShiftClearOfZones(float x, float y, float halfWidth, float halfHeight) const {
    if (!_level)
        return 0.0f;
    for (const BattleZone* zone : _level->BattleZones()) {
        if (!zone || !zone->Node().ActiveInHierarchy())
            continue;
        const BattleZoneUI* display = zone->Node().GetComponentInChildren<BattleZoneUI>();
        const engine::TextLabel* theirs = display ? display->_remaining.Get() : nullptr;
        if (!theirs || !theirs->Node().ActiveInHierarchy() || theirs->text.empty())
            continue;
        const engine::Vec3 at = theirs->Node().Position();
        const CountBox box = BoxOf(*theirs);
        const float apartX = halfWidth + box.halfWidth + _gap, apartY = halfHeight + box.halfHeight + _gap;
        if (std::fabs(x - at.x) >= apartX || std::fabs(y - at.y) >= apartY)
            continue;
        // To the side the army's count already leans to; the left when it stands square above.
        const float side = x > at.x ? 1.0f : -1.0f;
        return at.x + side * apartX - x;
    }
    return 0.0f;
}
