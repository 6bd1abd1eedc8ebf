#pragma once
// Shows how many soldiers the player's army has, over the army itself, so the one question the
// game asks ("are we enough for the next zone?") can be answered where the eye already is. The
// label rides with the army, above its front unless a place is chosen for it (one that keeps
// what the player must see clear), and follows them smoothly (a
// soldier dying at the edge must not make it jump). A recruit joining pops it bigger; a soldier
// lost dips it smaller and flashes it red for a moment. Hidden while the army is empty and
// while the level is not being played.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneNode.h"

namespace engine {
class TextLabel;
}
class GuyPool;
class IArmyCountPlace;

class ArmyCounter : public engine::Component {
    ENGINE_COMPONENT(ArmyCounter)
public:
    // --- designer values ---
    GuyPool* _army = nullptr;
    engine::Ref<engine::TextLabel> _label; // on a child of this node
    // Shown only while this node is active (the in-play window): a won or lost window, or any
    // screen over the field, is not covered by the count. Null: always.
    engine::Ref<engine::SceneNode> _shownWith;
    float _heightAboveFront = 1.2f; // world units between the foremost soldier and the label
    float _followSeconds = 0.15f;   // how quickly the label catches up with the army
    float _popScale = 1.5f;         // scale at the start of a join's pop
    float _dropScale = 0.7f;        // scale at the start of a loss's dip
    float _animSeconds = 0.4f;
    engine::Rgba _color{1, 1, 1, 1};
    engine::Rgba _lossColor{1, 0.35f, 0.3f, 1};
    // Where the label goes instead of above the front, when given: it knows what to keep clear of.
    IArmyCountPlace* _place = nullptr;

    int Shown() const { return _shown; }
    // Where the label goes for the army as it stands now (its centre in x, above its front).
    engine::Vec3 Target() const;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    // Where the label is going this frame: the place chosen for it, or else the target above.
    engine::Vec3 ChosenTarget(bool fresh);
    void Animate();

    int _shown = -1;
    bool _lastWasLoss = false;
    float _timePassed = 1e9f;
};
