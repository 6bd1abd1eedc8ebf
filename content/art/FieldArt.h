#pragma once
// Pictures of the play field, painted in code once (Painter): the soldiers, the splats they leave,
// the sign of a cleared zone, the final zone's flag, grass tufts, the zones' bridges and the enemy
// soldier. Pictures meant to be tinted by their sprite's colour (grass, soldiers, splats) are
// white with grey shading; the rest carry their own colours and are drawn untinted.
#include <memory>

#include "engine/render/Texture.h"

class FieldArt {
public:
    // The player's soldier (and a recruit), standing, head at the top (tinted).
    static const std::shared_ptr<engine::Texture>& Soldier();
    // What a fallen soldier leaves on the soil (tinted by faction).
    static const std::shared_ptr<engine::Texture>& Splat();
    // A wooden sign on a post with a green tick: the zone is won.
    static const std::shared_ptr<engine::Texture>& ClearedSign();
    // A red banner with a gold emblem on a pole at the picture's left edge, waving to the right.
    static const std::shared_ptr<engine::Texture>& Flag();
    // A tuft of blades of different lengths and leans, rooted at the picture's middle (tinted).
    static const std::shared_ptr<engine::Texture>& GrassTuft();
    // Boards across, a rail along each side: the bridge out of a zone, as long as it is wide.
    static const std::shared_ptr<engine::Texture>& Bridge();
    // An enemy seen from above, helmet and shoulders, spear held out ahead (tinted); its top is
    // the way it faces.
    static const std::shared_ptr<engine::Texture>& EnemySoldier();

    // The flag picture's width over its height, and the bridge's.
    static constexpr float kFlagAspect = 1.5f;
    static constexpr float kBridgeAspect = 4.0f;
};
