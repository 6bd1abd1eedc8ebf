#pragma once
// A scene with the army's content (pools and templates, from the tests' own values: ArmyTuning), an update
// clock and a seeded random generator: the smallest world in which real soldiers move, touch and fight on the
// real physics.
#include <vector>

#include "army/ArmyTuning.h"
#include "army/GuyController.h"
#include "army/GuyPool.h"
#include "army/UpdateClock.h"
#include "content/army/ArmyContent.h"
#include "engine/core/Random.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"

struct ArmyWorld {
    engine::Scene scene;
    ArmyAssets assets;

    ArmyWorld() {
        engine::Random::Seed(20240611);
        assets = ArmyContent::MakeAssets(scene, ArmyTuning());
        scene.CreateNode("Clock")->AddComponent<UpdateClock>();
    }

    float Step() const { return scene.Time().fixedDeltaTime; }
    // Frames of exactly one physics step each.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            scene.Tick(Step());
    }

    GuyController* Good(engine::Vec2 at) { return assets.goodGuys->Get(engine::Vec3{at.x, at.y, 0}); }
    GuyController* Bad(engine::Vec2 at) { return assets.badGuys->Get(engine::Vec3{at.x, at.y, 0}); }

    // Guys that neither steer nor fall: only contacts and knocks move them.
    static GuyController* Still(GuyController* guy) {
        guy->_maxSpeed = 0.0f;
        guy->ResetGuy();
        return guy;
    }
    // Steers toward `target` with the template's force.
    static GuyController* Chasing(GuyController* guy, GuyController* target) {
        guy->SetTarget(target);
        return guy;
    }

    // The combat time after `steps` physics steps of contact, summed the way the guys sum it.
    float CombatTimeAfter(int steps, int enemies = 1) const {
        float t = 0.0f;
        for (int i = 0; i < steps * enemies; ++i)
            t += Step();
        return t;
    }
};
