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
// At a level's start, until the player first touches the screen, the camera widens its framing
// just enough that the whole army shows above the screen's bottom and the top of the framed field
// cuts through no waiting recruit: a recruit half hidden under the bar is one the player cannot
// judge. From the first touch on it eases back to its own framing.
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
    // The start's framing: the lens's own, widened to the army and the recruits in front of it.
    void FrameTheStart();
    // The framed field's top `top`, raised past any waiting recruit it would cut through.
    float ClearTop(float top);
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
    std::vector<Spawner*> _recruits; // kept, so looking for them each frame allocates nothing
};
