#pragma once
// Keeps its object at the offset it had from a target at start-up, axis by axis: an axis that
// does not follow stays at the start position, and an axis may be limited to growing or to
// shrinking only. Without a target (missing or destroyed) the object stays where it is.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneNode.h"

namespace Thornvale::Commons::Miscellaneous {

class Follow : public engine::Component {
    ENGINE_COMPONENT(Follow)
public:
    enum class UpdateMode : std::int32_t { Frame = 0, PhysicsStep = 1, LateFrame = 2 };
    enum class AxisConstrain : std::int32_t { Always = 0, GreaterThan = 1, LessThan = 2 };

    // --- designer values ---
    UpdateMode m_updateMode = UpdateMode::LateFrame; // which tick moves the object
    engine::Ref<engine::SceneNode> m_target;
    AxisConstrain m_xConstrain = AxisConstrain::Always;
    AxisConstrain m_yConstrain = AxisConstrain::Always;
    AxisConstrain m_zConstrain = AxisConstrain::Always;
    bool m_followX = false;
    bool m_followY = false;
    bool m_followZ = false;

    AxisConstrain xConstrain() const { return m_xConstrain; }
    void xConstrain(AxisConstrain value) { m_xConstrain = value; }
    AxisConstrain yConstrain() const { return m_yConstrain; }
    void yConstrain(AxisConstrain value) { m_yConstrain = value; }
    AxisConstrain zConstrain() const { return m_zConstrain; }
    void zConstrain(AxisConstrain value) { m_zConstrain = value; }
    bool followX() const { return m_followX; }
    void followX(bool value) { m_followX = value; }
    bool followY() const { return m_followY; }
    void followY(bool value) { m_followY = value; }
    bool followZ() const { return m_followZ; }
    void followZ(bool value) { m_followZ = value; }

    // Puts the object back where it was at start-up.
    void ToInitialPos();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;

private:
    void FollowTarget();

    engine::Vec3 m_initialPos{};
    engine::Vec3 m_offset{};
};

} // namespace Thornvale::Commons::Miscellaneous
