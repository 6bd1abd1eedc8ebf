// The sounds of play answer the game's events: one per event, clashes thinned out and varied,
// the bridge a moment after the zone, and a vibration where a phone should shake.
#include "feedback/GameSounds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "army/BattleZone.h"
#include "army/GuyController.h"
#include "engine/platform/Haptics.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioQueue.h"
#include "engine/render/Button.h"
#include "engine/scene/Scene.h"

namespace {

// Gives each sound field a clip with its own name, so a test can tell from the audio queue which
// sound answered an event.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue and the pending vibration belong to the whole program, so leftovers of earlier
        // tests are cleared first.
        engine::AudioQueue::Clear();
        engine::Haptics::TakePending();
        engine::SceneNode* node = scene.CreateNode("Sounds");
        sounds = node->AddComponent<GameSounds>();
        // The loop runs over the addresses of the fields, because each field is to be assigned a
        // new clip.
        for (auto* clip : {&sounds->_clash, &sounds->_death, &sounds->_enemyDeath, &sounds->_zoneTaken,
                           &sounds->_bridge, &sounds->_rumble, &sounds->_press, &sounds->_release})
            *clip = engine::AudioClip::Synthesized(Name(*clip), engine::SoundPatch{});
        sounds->_clashGapSeconds = 0.1f;
        sounds->_bridgeDelaySeconds = 0.25f;
        scene.Tick(0.02f);
    }
    // Recognises a field by its address, not by the clip it holds. The parameter must therefore
    // stay a reference: a copied pointer would have another address and every clip would be called
    // release.
    std::string Name(const std::shared_ptr<engine::AudioClip>& clip) const {
        if (&clip == &sounds->_clash)
            return "clash";
        if (&clip == &sounds->_death)
            return "death";
        if (&clip == &sounds->_enemyDeath)
            return "enemyDeath";
        if (&clip == &sounds->_zoneTaken)
            return "zoneTaken";
        if (&clip == &sounds->_bridge)
            return "bridge";
        if (&clip == &sounds->_rumble)
            return "rumble";
        if (&clip == &sounds->_press)
            return "press";
        return "release";
    }
    std::vector<engine::AudioEvent> Heard() {
        std::vector<engine::AudioEvent> events;
        engine::AudioQueue::Drain(events);
        return events;
    }
    // Drains the queue, so each check in a test covers only the events raised since the last one.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : Heard())
            names.push_back(e.clip->name);
        return names;
    }

    engine::Scene scene;
    GameSounds* sounds = nullptr;
};

} // namespace

TEST_F(GameSoundsTest, EachEventHasItsSound) {
    using List = std::vector<std::string>;
    GuyController::OnDeath.Raise(nullptr);
    EXPECT_EQ(Names(), List{"death"});
    BattleZone::OnBattleZoneConquered.Raise(nullptr);
    EXPECT_EQ(Names(), (List{"zoneTaken", "rumble"}));
    EXPECT_GT(engine::Haptics::TakePending(), 0) << "a phone shakes when a zone falls";
    // 0.1 s is short of the bridge delay of 0.25 s; the two frames after it reach 0.3 s.
    scene.Tick(0.1f);
    EXPECT_EQ(Names(), List{}) << "the bridge waits";
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(Names(), List{"bridge"});
    // The button events are static, so the test needs no button to raise them.
    engine::Button::OnAnyPressed.Raise();
    engine::Button::OnAnyReleased.Raise();
    EXPECT_EQ(Names(), (List{"press", "release"}));
}

TEST_F(GameSoundsTest, ManyClashesAtOnceAreThinnedOutAndVaried) {
    std::set<float> pitches;
    int heard = 0;
    // 1000 clashes in 50 x 0.02 = 1 s; with a gap of 0.1 s about ten may be heard.
    for (int frame = 0; frame < 50; ++frame) { // a second of a big battle: 20 clashes a frame
        for (int i = 0; i < 20; ++i)
            GuyController::OnClash.Raise(nullptr);
        for (const auto& e : Heard()) {
            ++heard;
            pitches.insert(e.pitch);
        }
        scene.Tick(0.02f);
    }
    EXPECT_GE(heard, 8);
    EXPECT_LE(heard, 11) << "one clash per gap of 0.1 s";
    // A set drops equal values, so its size counts the different pitches.
    EXPECT_GE(pitches.size(), 8u) << "no two alike";
    // The variation must stay within a band around the normal pitch of 1.
    for (float p : pitches) {
        EXPECT_GT(p, 0.79f);
        EXPECT_LT(p, 1.27f);
    }
}

TEST_F(GameSoundsTest, AGoneComponentHearsNothing) {
    // No Tick follows, so the component has to fall silent within Destroy itself, not when it is
    // freed.
    scene.Destroy(&sounds->Node());
    GuyController::OnDeath.Raise(nullptr);
    BattleZone::OnBattleZoneConquered.Raise(nullptr);
    EXPECT_TRUE(Heard().empty());
}
