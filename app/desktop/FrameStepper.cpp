/*
 * Advances the game one fixed-length frame at a time, passing touches in and sounds out. Step and
 * StepPaused both fill the current session's input and let interface buttons claim finger 0, but
 * only Step records, ticks the scene and advances the frame number. That number drives the replay,
 * the recorder and the session's preparation alike, and it carries on across a change of session.
 */
#include "app/desktop/FrameStepper.h"

#include "app/desktop/AudioOutput.h"
#include "app/desktop/GameHost.h"
#include "app/desktop/TouchRecorder.h"
#include "engine/audio/SoundRecorder.h"
#include "engine/render/AudioQueue.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/Scene.h"

FrameStepper::FrameStepper(GameSession& session, float frameTime)
    : _session(&session), _frameTime(frameTime) {}

void FrameStepper::SetSession(GameSession& session) {
    _session = &session;
    // A press held on the old session's interface means nothing on the new one.
    _interfaceFinger.Cancel();
}

void FrameStepper::SetReplay(engine::TouchTimeline timeline) {
    _replay = std::move(timeline);
    _replay->Rewind();
}

void FrameStepper::Step(const engine::Touch* liveTouch) {
    engine::Scene& scene = _session->Scene();
    FeedTouches(liveTouch);
    if (_recorder)
        _recorder->Record(_frame, scene.GetInput());
    KeepInterfacePressesFromGame();
    _session->PrepareFrame(_frame);
    engine::DebugDraw::Clear();
    scene.Tick(_frameTime);
    ++_frame;
    // Drained even with no recorder or output set, so requests do not carry over into a later
    // frame.
    engine::AudioQueue::Drain(_sounds);
    if (_sound)
        _sound->Frame(_sounds);
    if (_audio)
        _audio->Play(_sounds);
}

void FrameStepper::StepPaused(const engine::Touch* liveTouch) {
    engine::Input& input = _session->Scene().GetInput();
    input.ClearTouches();
    if (liveTouch)
        input.SetTouch(*liveTouch);
    KeepInterfacePressesFromGame();
    _session->TakePausedTouches(input);
    // What the interface did not take is dropped, not kept for the next frame of play.
    input.ClearTouches();
}

void FrameStepper::FeedTouches(const engine::Touch* liveTouch) {
    engine::Input& input = _session->Scene().GetInput();
    if (Replaying()) {
        // The live finger is ignored until the replay has passed its last frame.
        _replay->Feed(_frame, input);
        return;
    }
    input.ClearTouches();
    if (liveTouch)
        input.SetTouch(*liveTouch);
}

void FrameStepper::KeepInterfacePressesFromGame() {
    engine::Scene& scene = _session->Scene();
    engine::Input& input = scene.GetInput();
    _touches.clear();
    bool dropped = false;
    bool firstFinger = false;
    for (int i = 0; i < input.TouchCount(); ++i) {
        const engine::Touch touch = input.GetTouch(i);
        if (touch.fingerId == 0) {
            firstFinger = true;
            if (_interfaceFinger.Follow(scene, touch)) {
                dropped = true;
                continue;
            }
        }
        _touches.push_back(touch);
    }
    // Finger 0 may be gone without its lift having been seen here; cancelling keeps a button from
    // staying held.
    if (!firstFinger)
        _interfaceFinger.Cancel();
    // Rewritten only when finger 0 was claimed: with touches 0 and 1, the game then sees just 1.
    if (dropped)
        input.SetTouches(_touches);
}
