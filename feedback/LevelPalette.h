#pragma once
// Gives the setting the colours of the band of levels being played: at every level start it
// picks the band of the level's number and, when that is another band than before, recolours
// every PaletteTint of its scene (pooled objects waiting included) and of the templates that
// pools copy from, so a soil block, a tuft or a zone copied later comes in the band's colours
// too. Levels not from the level table (number 0: a hand-made level, the advert mode) take the
// first band.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "feedback/PaletteBand.h"

class ABattleZoneSource;
class PaletteTint;
struct LevelDescription;
namespace engine {
class SceneNode;
}

class LevelPalette : public engine::Component {
    ENGINE_COMPONENT(LevelPalette)
public:
    // --- designer values ---
    // In order of their first levels, the first from level 1; none: nothing is recoloured.
    std::vector<PaletteBand> _bands;
    engine::Ref<ABattleZoneSource> _levelSource; // whose level starts pick the band
    // Trees outside the scene whose copies must come in the band's colours (pool templates).
    std::vector<engine::SceneNode*> _templates;

    // The band `level` is played in.
    static std::size_t BandOf(const std::vector<PaletteBand>& bands, int level);
    // Colours the setting for `level`; nothing to do when its band is the one shown.
    void Show(int level);
    // Colours the setting in band `band` (counted from 0; past the last: the last).
    void ShowBand(std::size_t band);
    // The band shown; the first before any level started.
    std::size_t CurrentBand() const { return _current == kNone ? 0 : _current; }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    void OnLevelBegun(const LevelDescription& level);
    void Recolour(const PaletteBand& band);

    std::size_t _current = kNone;
    std::vector<PaletteTint*> _found; // kept between level starts, so a start allocates nothing new
    engine::Subscription _onLevelBegun;
};
