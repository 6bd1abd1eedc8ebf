#pragma once
// The game's icon for a phone's home screen and the browser's tab, painted in code like the rest of
// the art: a tunnel carved through the soil, the army marching along it toward the flag. Browsers
// ask for square pictures of a few sizes; a "maskable" one keeps its picture inside the middle
// circle that any mask shape leaves whole and fills the rest with the sky.
#include <memory>

#include "engine/render/Texture.h"

class AppIcon {
public:
    static std::shared_ptr<engine::Texture> Paint(int size, bool maskable);
};
