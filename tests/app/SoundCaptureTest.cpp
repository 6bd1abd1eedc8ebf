// Levels 1 and 2 played by the automatic finger, their sound rendered the way a device plays it,
// and matched against the game's own log of what happened: every event is heard at the moment
// it happened (the sound of that request is found in the recording where it belongs, and not a
// moment later), the dig sounds while the finger carves and is silent when it does not, and no
// sample reaches the ceiling of the output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/FrameStepper.h"
#include "app/headless/GameSceneSession.h"
#include "army/BattleZone.h"
#include "army/GuyController.h"
#include "army/Spawner.h"
#include "engine/audio/SoundRecorder.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioQueue.h"
#include "engine/render/Button.h"
#include "engine/render/ParticleEffect.h"
#include "feedback/GameSounds.h"
#include "flow/GameManager.h"
#include "flow/LooseState.h"
#include "flow/PlayState.h"
#include "flow/WinState.h"
#include "support/TemporaryDataFolder.h"
#include "terrain/ClippableTerrain.h"

namespace {

constexpr int kRate = 44100;

// What the game says happened, frame by frame: the log the recording is matched against.
struct GameLog {
    std::map<std::int64_t, std::vector<std::string>> events; // frame -> what happened in it
    std::vector<std::int64_t> carvingFrames;
    std::vector<std::int64_t> flashFrames;    // the screen flashed
    std::vector<std::int64_t> confettiFrames; // confetti flew from the won flag
    std::int64_t frame = 0;

    void Add(const char* what) { events[frame].push_back(what); }
};

struct Recording {
    GameLog log;
    std::unique_ptr<engine::SoundRecorder> sound;
    engine::MixerSettings settings;
    std::size_t levels = 0;
};

// Played once for all the tests here: two levels are the expensive part.
const Recording& PlayedLevels() {
    static Recording r = [] {
        Recording rec;
        engine::Analytics::Set(nullptr);
        engine::AudioQueue::Clear();
        engine::Random::Seed(1);
        TemporaryDataFolder folder;
        SessionOptions options;
        options.dataFolder = folder.Path();
        options.autoFinger = true;
        options.headless = true;
        GameSceneSession session(options);
        session.Scene().SetScreen({720, 1280});
        FrameStepper stepper(session, options.frameTime);
        rec.sound = std::make_unique<engine::SoundRecorder>(kRate, options.frameTime, true);
        stepper.SetSoundRecorder(rec.sound.get());

        GameLog& log = rec.log;
        const int key = 0;
        GuyController::OnDeath.Add(&key, [&log](GuyController* guy) {
            log.Add(guy->GuyFaction() == GuyController::Faction::Bad ? "enemyDeath" : "death");
        });
        GuyController::OnClash.Add(&key, [&log](GuyController*) { log.Add("clash"); });
        BattleZone::OnBattleZoneConquered.Add(&key, [&log](BattleZone*) { log.Add("zoneTaken"); });
        Spawner::OnSpawn.Add(&key, [&log]() { log.Add("recruit"); });
        engine::Button::OnAnyPressed.Add(&key, [&log]() { log.Add("press"); });
        const GameContent& content = session.Content();
        const void* state = nullptr;
        std::uint64_t carved = 0;
        const engine::SceneNode* flash = content.canvas->FindChild("FlashHolder")->FindChild("Flash");
        const auto* confetti =
            content.finalZone->Node().FindChild("Flag")->GetComponent<engine::ParticleEffect>();
        while (session.Reports().size() < 2 && log.frame < 6000) {
            stepper.Step(nullptr);
            const void* now = content.gameManager->CurrentState();
            if (now != state)
                log.events[log.frame].push_back(now == content.sounds->_playState.Get()  ? "levelStart"
                                                : now == content.sounds->_winState.Get() ? "win"
                                                                                         : "loss");
            state = now;
            if (content.terrain->CarvingClips() != carved)
                log.carvingFrames.push_back(log.frame);
            carved = content.terrain->CarvingClips();
            if (flash->ActiveSelf())
                log.flashFrames.push_back(log.frame);
            if (confetti->IsPlaying())
                log.confettiFrames.push_back(log.frame);
            ++log.frame;
        }
        GuyController::OnDeath.Remove(&key);
        GuyController::OnClash.Remove(&key);
        BattleZone::OnBattleZoneConquered.Remove(&key);
        Spawner::OnSpawn.Remove(&key);
        engine::Button::OnAnyPressed.Remove(&key);
        rec.settings = rec.sound->GetMixer().Settings();
        rec.levels = session.Reports().size();
        return rec;
    }();
    return r;
}

// A solo mixer: one request's voice alone, as the game's mixer makes it before the group volume,
// echo and limiter.
std::vector<float> Solo(const engine::AudioEvent& request, std::size_t length) {
    engine::MixerSettings plain;
    plain.ceiling = 1.0f;
    plain.echoFeedback = 0.0f;
    engine::Mixer mixer(kRate, plain);
    mixer.Start(request.clip, request.pitch, request.volume, false, request.seed);
    std::vector<float> out(length);
    mixer.Mix(out.data(), out.size());
    return out;
}

// How much of `voice`, placed at sample `at`, the recording holds: 1 when it is there at full
// strength, near 0 when it is not (least squares over the voice's samples).
double Share(const std::vector<float>& recording, const std::vector<float>& voice, std::size_t at) {
    double dot = 0.0, own = 0.0;
    for (std::size_t i = 0; i < voice.size() && at + i < recording.size(); ++i) {
        dot += static_cast<double>(recording[at + i]) * voice[i];
        own += static_cast<double>(voice[i]) * voice[i];
    }
    return own > 0.0 ? dot / own : 0.0;
}

} // namespace

TEST(SoundCapture, TwoLevelsPlayWithoutASampleReachingTheCeiling) {
    const Recording& r = PlayedLevels();
    ASSERT_EQ(r.levels, 2u);
    const std::vector<float>& samples = r.sound->Samples();
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, r.settings.ceiling + 1e-6f);
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.1f) << "something was heard";
}

TEST(SoundCapture, TwoLevelsSwingAboutZeroAndNoPeakIsCutFlat) {
    const Recording& r = PlayedLevels();
    const std::vector<float>& samples = r.sound->Samples();
    double sum = 0.0;
    std::size_t longestFlat = 0, flat = 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i];
        const bool loud = std::fabs(samples[i]) >= 0.5f * r.settings.ceiling;
        flat = i > 0 && loud && samples[i] == samples[i - 1] ? flat + 1 : 1;
        longestFlat = std::max(longestFlat, flat);
    }
    EXPECT_NEAR(sum / static_cast<double>(samples.size()), 0.0, 0.002) << "no offset from the middle";
    EXPECT_LE(longestFlat, 2u) << "loud samples in a row of one value: a peak cut flat";
}

TEST(SoundCapture, EveryEventOfTheLogIsHeardAtItsMoment) {
    const Recording& r = PlayedLevels();
    const auto& requests = r.sound->Requests();
    const std::vector<float>& samples = r.sound->Samples();
    std::map<std::string, int> heard, logged;
    for (const auto& [frame, events] : r.log.events) {
        for (const std::string& what : events) {
            ++logged[what];
            // The sound asked for in the frame of the event. Clashes and recruits are thinned
            // out: one that finds none in its frame was held back (the next test looks at that).
            const engine::AudioEvent* request = nullptr;
            for (const engine::AudioEvent& e : requests[static_cast<std::size_t>(frame)])
                if (e.clip && e.clip->name == what && e.hold == 0)
                    request = &e;
            if (!request) {
                EXPECT_TRUE(what == "clash" || what == "recruit")
                    << "no " << what << " sound in frame " << frame;
                continue;
            }
            // Its voice, 60 ms of it, found in the recording where the frame begins, and far
            // weaker 100 ms later (the same sound late would not pass).
            const std::size_t at = r.sound->FrameStart(frame);
            const std::vector<float> voice = Solo(*request, kRate * 6 / 100);
            const double share = Share(samples, voice, at);
            const double late = Share(samples, voice, at + kRate / 10);
            // Two cases cannot tell: a sound in the frame of the level's won or lost jingle, which
            // the limiter ducks under it by design, and one the same sound follows within the late
            // probe's reach (it would be heard there by right).
            const auto sameFrame = r.log.events.find(frame);
            const bool underTheJingle =
                what != "win" && what != "loss" && sameFrame != r.log.events.end() &&
                std::any_of(sameFrame->second.begin(), sameFrame->second.end(),
                            [](const std::string& e) { return e == "win" || e == "loss"; });
            bool followed = false;
            for (int next = frame + 1; next <= frame + 10 && !followed; ++next) {
                const auto later = r.log.events.find(next);
                followed = later != r.log.events.end() &&
                           std::find(later->second.begin(), later->second.end(), what) != later->second.end();
            }
            if (!underTheJingle) {
                EXPECT_GT(share, 0.25) << what << " at frame " << frame;
            }
            if (!followed) {
                EXPECT_LT(std::fabs(late), share * 0.5) << what << " at frame " << frame;
            }
            if (share > 0.25)
                ++heard[what];
        }
    }
    for (const char* what :
         {"levelStart", "recruit", "clash", "enemyDeath", "death", "zoneTaken", "win", "press"})
        EXPECT_GT(heard[what], 0) << what << " (logged " << logged[what] << ")";
}

TEST(SoundCapture, TheDigSoundsWhileTheFingerCarvesAndIsSilentWhenItDoesNot) {
    const Recording& r = PlayedLevels();
    ASSERT_FALSE(r.log.carvingFrames.empty());
    // The dig alone: its held requests through a player and mixer of their own, frame by frame.
    engine::MixerSettings plain;
    plain.ceiling = 1.0f;
    plain.echoFeedback = 0.0f;
    engine::Mixer mixer(kRate, plain);
    engine::SoundPlayer player;
    std::vector<float> dig;
    const auto& requests = r.sound->Requests();
    for (std::size_t frame = 0; frame < requests.size(); ++frame) {
        std::vector<engine::AudioEvent> held;
        for (const engine::AudioEvent& e : requests[frame])
            if (e.hold == GameSounds::kDigKey)
                held.push_back(e);
        player.Apply(held, mixer);
        const std::size_t from = r.sound->FrameStart(static_cast<std::int64_t>(frame));
        dig.resize(r.sound->FrameStart(static_cast<std::int64_t>(frame) + 1));
        mixer.Mix(dig.data() + from, dig.size() - from);
    }
    const auto framePeak = [&](std::int64_t frame) {
        float peak = 0.0f;
        for (std::size_t i = r.sound->FrameStart(frame); i < r.sound->FrameStart(frame + 1); ++i)
            peak = std::max(peak, std::fabs(dig[i]));
        return peak;
    };
    std::size_t carvingHeard = 0;
    for (std::int64_t frame : r.log.carvingFrames)
        if (framePeak(frame + 2) > 0.01f)
            ++carvingHeard; // the hiss rises within a few ms
    EXPECT_GT(carvingHeard, r.log.carvingFrames.size() * 9 / 10) << "the dig sounds while the finger carves";

    // Half a second after the last carving clip the dig has faded out completely.
    std::size_t quietFrames = 0;
    std::size_t next = 0;
    std::int64_t lastCarved = -1000;
    for (std::int64_t frame = 0; frame + 1 < static_cast<std::int64_t>(requests.size()); ++frame) {
        while (next < r.log.carvingFrames.size() && r.log.carvingFrames[next] <= frame)
            lastCarved = r.log.carvingFrames[next++];
        if (frame - lastCarved < 30)
            continue;
        ++quietFrames;
        EXPECT_EQ(framePeak(frame), 0.0f)
            << "frame " << frame << ", " << frame - lastCarved << " frames after a cut";
    }
    EXPECT_GT(quietFrames, 100u);
    EXPECT_GT(Share(r.sound->Samples(), dig, 0), 0.25) << "and what the dig alone makes is in the recording";
}

TEST(SoundCapture, ManyClashesAreThinnedOutAndVaried) {
    const Recording& r = PlayedLevels();
    const auto& requests = r.sound->Requests();
    std::size_t logged = 0, played = 0;
    std::vector<float> pitches;
    std::map<std::int64_t, int> perSecond;
    for (const auto& [frame, events] : r.log.events)
        logged += static_cast<std::size_t>(std::count(events.begin(), events.end(), "clash"));
    for (std::size_t frame = 0; frame < requests.size(); ++frame) {
        for (const engine::AudioEvent& e : requests[frame]) {
            if (!e.clip || e.clip->name != "clash")
                continue;
            ++played;
            ++perSecond[static_cast<std::int64_t>(frame) / 60];
            pitches.push_back(e.pitch);
            const auto logHere = r.log.events.find(static_cast<std::int64_t>(frame));
            EXPECT_TRUE(logHere != r.log.events.end() &&
                        std::count(logHere->second.begin(), logHere->second.end(), "clash") > 0)
                << "a clash sound without a clash, frame " << frame;
        }
    }
    EXPECT_GT(played, 10u);
    EXPECT_GT(logged, played * 2) << "most of a battle's clashes are not sounded one by one";
    for (const auto& [second, count] : perSecond)
        EXPECT_LE(count, 16) << "second " << second;
    std::sort(pitches.begin(), pitches.end());
    EXPECT_GT(std::unique(pitches.begin(), pitches.end()) - pitches.begin(),
              static_cast<long>(played * 9 / 10))
        << "nearly every clash at a pitch of its own";
}

TEST(SoundCapture, AZoneTakenFlashesTheScreenAndAWinThrowsConfetti) {
    const Recording& r = PlayedLevels();
    int zones = 0;
    for (const auto& [frame, events] : r.log.events) {
        if (std::count(events.begin(), events.end(), "zoneTaken") == 0)
            continue;
        ++zones;
        EXPECT_TRUE(std::binary_search(r.log.flashFrames.begin(), r.log.flashFrames.end(), frame)) << frame;
        EXPECT_FALSE(std::binary_search(r.log.flashFrames.begin(), r.log.flashFrames.end(), frame + 30))
            << "the flash is short";
    }
    EXPECT_GE(zones, 1);
    int wins = 0;
    for (const auto& [frame, events] : r.log.events) {
        if (std::count(events.begin(), events.end(), "win") == 0)
            continue;
        ++wins;
        EXPECT_TRUE(std::binary_search(r.log.confettiFrames.begin(), r.log.confettiFrames.end(), frame))
            << frame;
    }
    EXPECT_EQ(wins, 2);
}
