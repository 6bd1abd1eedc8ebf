#pragma once
// Moves the camera rig along y to keep up with the most advanced soldier of the player's army
// (levels grow toward +y), without running ahead of the next zone still held by the enemy. The
// movement is a critically damped smoothing. While a finger is down the camera holds still, so a
// stroke lands in the soil where it was drawn; it catches up once the finger lifts. Only y
// changes; x and z stay as placed.
//
// The tracked y only rises with the army; every unconquered zone caps it a little below its
// centre (the cap is written into the tracked y, so it holds until that zone falls), and the last
// zone of the level is a hard ceiling.
//
// The camera comes back for stragglers: once the highest living soldier has stayed more than
// _regroupDistance below the tracked y for _regroupSeconds (the soldiers who led the army are
// dead), the tracked y drops to that soldier, so the player sees whoever is left and can dig to
// them. A leader that dies in front of the army it leads changes nothing.
//
// When asked to show the whole army (ShowWholeArmy: a beaten army's countdown runs) the camera
// centres on everyone left and widens its framing to fit them all, finger down or not, and
// goes back to its own framing when that ends.
//
// At a level's start, until the player first touches the screen, the camera frames the start: the
// starting cave whole above the screen's bottom and the highest recruit of the first cave of
// recruits below the top bar, with a margin (a recruit half hidden under the bar is one the player
// cannot judge, and the first dig is toward it). It gets there by riding higher or lower than the
// army's front asks, and widens its framing only for what moving cannot give, at most
// _startMostWidening times its own framed height. Its top edge, the bar's, cuts through no other
// recruit either where moving can avoid it. From the first touch on it eases back to its own
// framing and follows the front.
#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Thornvale::Commons::Controls {
class TouchManager;
}
class BattleZone;
class GuyPool;
class ABattleZoneSource;
class Spawner;
class SpawnZone;
struct LevelDescription;

// The designer values of ArmyFollow, one value: the component derives from it, so a template
// copy takes them whole and a value added here cannot be left behind. First the numbers, as the
// content files give them...
struct ArmyFollowTuning {
    float _touchDownSmoothTime = 1.5f; // seconds
    float _touchUpSmoothTime = 0.5f;   // seconds
    float _maxSpeed = 0.0f;            // units per second
    float _distance = 0.0f;            // added to the tracked y
    float _battleZoneYOffset = -3.0f;
    float _finalBattleZoneYOffset = -5.0f;
    float _regroupDistance = 3.0f; // units the tracked y may stay above the highest living soldier
    float _regroupSeconds = 2.0f;  // ... for this long before it comes down to that soldier
    float _wholeArmyMargin = 1.5f; // units of field kept round the whole army, and above it
    // The start's framing: the field kept free above the first cave's highest recruit, and how much
    // the start may widen the framed height...
    float _startRecruitMargin = 0.5f;
    float _startMostWidening = 1.0f;
    // ... where the screen's width binds the lens (the soil column fills it side to side): widening
    // there shrinks the column itself, so it may widen less.
    float _startMostWideningWhereWidthBinds = 1.0f;

    bool operator==(const ArmyFollowTuning&) const = default;
};

// ... and with them the objects it is linked to.
struct ArmyFollowSettings : ArmyFollowTuning {
    engine::Ref<Thornvale::Commons::Controls::TouchManager> _input;
    GuyPool* _army = nullptr;
    // Where the level's zones come from: the level manager, or the advert mode's builder.
    engine::Ref<ABattleZoneSource> _levelManager;
    // The lens whose framing widens to show the whole army (none: the army is only centred).
    engine::Ref<engine::Camera> _camera;
    // The floor of the army's starting cave (world y), which the start's framing keeps in view
    // (none: the army's lowest soldier, with a little room); it comes with the level's start.
    float _startFloor = -std::numeric_limits<float>::infinity();

    bool operator==(const ArmyFollowSettings&) const = default;
};

class ArmyFollow : public engine::Component, public ArmyFollowSettings {
    ENGINE_COMPONENT(ArmyFollow)
public:
    // --- designer values (ArmyFollowSettings) ---
    using Settings = ArmyFollowSettings;
    using Tuning = ArmyFollowTuning; // what the content files give it, copied whole
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    ArmyFollow() = default;
    // A copy has the designer values and a state of its own.
    ArmyFollow(const ArmyFollow& other) : Component(other), ArmyFollowSettings(other) {}

    // Back to the start of a level: the tracked y is forgotten and the camera jumps home. Runs at
    // every start of the level of _levelManager, too.
    void Init();

    // One step of critically damped smoothing from `current` toward `target`, updating `velocity`.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float dt);

    // Frame every soldier left (true) or follow the front as usual (false); asked every frame.
    void ShowWholeArmy(bool show) { _showWholeArmy = show; }
    bool ShowsWholeArmy() const { return _showWholeArmy; }

    float MaxY() const { return _maxY; }
    float Velocity() const { return _velocity; }
    bool IsDown() const { return _isDown; }

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    float UpdateMaxY();
    void ComeBackForStragglers(float highestSoldier);
    // The lowest and highest soldier's y; false without soldiers.
    bool ArmySpan(float& lowest, float& highest) const;
    void FrameHeight(float height, float smoothTime);
    // The start's framing, straight to it (the start's picture is right on its first frame); false
    // while there is no first cave to frame (the level is still being built).
    bool FrameTheStart(float followY);
    // The world y of the first cave's highest waiting recruit; false when no recruit waits.
    bool FirstCaveTop(float& top);
    // The waiting recruits the start's top edge must not cut through, and the one it cuts at `edge`.
    void CollectRecruits();
    const Spawner* RecruitCutAt(float edge) const;
    // `edge` moved up (`direction` 1) or down (-1) until it cuts through no waiting recruit.
    float MovedPastRecruits(float edge, float direction) const;
    // `eyeY` moved, within [lowest, highest], so that the framed field's top edge, `halfHeight`
    // above it, cuts through no waiting recruit.
    float ClearOfRecruits(float eyeY, float halfHeight, float lowest, float highest) const;
    float StartFloor() const;
    void FingerDown() {
        _isDown = true;
        _starting = false;
    }
    void FingerUp() { _isDown = false; }
    void OnLevelBegun(const LevelDescription&) { Init(); }

    float _velocity = 0.0f;
    float _maxY = -std::numeric_limits<float>::infinity();
    bool _isDown = false;
    engine::Vec3 _startingPos{};
    float _frontLostFor = 0.0f; // seconds the highest soldier has been out of reach below
    bool _showWholeArmy = false;
    bool _widened = false;      // the lens's framing is not its own
    float _ownMinHeight = 0.0f; // the lens's framing height before it was widened
    float _heightVelocity = 0.0f;
    bool _starting = true; // the level has begun and nobody has touched the screen yet
    // Kept, so looking for the first cave each frame of the start allocates nothing.
    std::vector<SpawnZone*> _caves;
    std::vector<Spawner*> _recruits;
};
