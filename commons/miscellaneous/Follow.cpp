/*
 * OnStart records the start position and the offset from the target. After that, the tick selected
 * by m_updateMode runs FollowTarget and the other two do nothing.
 */
#include "commons/miscellaneous/Follow.h"

namespace Thornvale::Commons::Miscellaneous {

using engine::Vec3;

namespace {
// The limit compares with the object's present position, not a stored extreme: under GreaterThan
// an object at 5 ignores a desired 3 but moves to 7.
float Constrained(float current, float desired, Follow::AxisConstrain constrain) {
    switch (constrain) {
    case Follow::AxisConstrain::GreaterThan:
        return current > desired ? current : desired;
    case Follow::AxisConstrain::LessThan:
        return current < desired ? current : desired;
    case Follow::AxisConstrain::Always:
        break;
    }
    return desired;
}
} // namespace

void Follow::OnStart() {
    m_initialPos = Node().Position();
    // With no target at start the offset is zero, so one assigned later is followed at its exact
    // position.
    m_offset = m_target ? m_initialPos - m_target->Position() : Vec3::Zero();
}

void Follow::OnFrame() {
    if (m_updateMode == UpdateMode::Frame)
        FollowTarget();
}
void Follow::OnPhysicsStep() {
    if (m_updateMode == UpdateMode::PhysicsStep)
        FollowTarget();
}
void Follow::OnLateFrame() {
    if (m_updateMode == UpdateMode::LateFrame)
        FollowTarget();
}

void Follow::ToInitialPos() {
    // Does not stop the following: the next selected tick applies the target again.
    Node().SetPosition(m_initialPos);
}

void Follow::FollowTarget() {
    if (!m_target)
        return;
    Vec3 desired = m_target->Position() + m_offset;
    if (!m_followX)
        desired.x = m_initialPos.x;
    if (!m_followY)
        desired.y = m_initialPos.y;
    if (!m_followZ)
        desired.z = m_initialPos.z;
    const Vec3 current = Node().Position();
    Node().SetPosition({Constrained(current.x, desired.x, m_xConstrain),
                        Constrained(current.y, desired.y, m_yConstrain),
                        Constrained(current.z, desired.z, m_zConstrain)});
}

} // namespace Thornvale::Commons::Miscellaneous
