#include "commons/miscellaneous/AutoRotator.h"

#include "engine/core/GameTime.h"
#include "engine/math/Quat.h"
#include "engine/scene/SceneNode.h"

namespace Thornvale::Commons::Miscellaneous {

void AutoRotator::OnFrame() {
    const engine::Vec3 axis{_axis == Axis::x ? 1.0f : 0.0f, _axis == Axis::y ? 1.0f : 0.0f,
                            _axis == Axis::z ? 1.0f : 0.0f};
    // Multiplying on the left turns about the world axis, whatever the object's own rotation.
    const engine::Quat turn = engine::Quat::AngleAxis(_rotationSpeed * Time().deltaTime, axis);
    Node().SetRotation((turn * Node().Rotation()).Normalized());
}

} // namespace Thornvale::Commons::Miscellaneous
