#pragma once
// Debug aid: cuts its lists of designer shapes into the terrain once, before the first frame
// (boxes first, then circles).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class BoxClipper;
class CircleClipper;
class ClippableTerrain;

class ClipDebug : public engine::Component {
    ENGINE_COMPONENT(ClipDebug)
public:
    engine::Ref<ClippableTerrain> terrain;
    std::vector<engine::Ref<BoxClipper>> boxes;
    std::vector<engine::Ref<CircleClipper>> circles;

protected:
    void OnStart() override;
};
