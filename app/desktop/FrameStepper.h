#pragma once
// One frame of play, the same in a window and headless:
//   1. the frame's touches go into the scene's input: the replayed timeline's while it lasts,
//      else the live finger (if any);
//   2. the recorder (if any) writes them down as they came, so a replay presses the same buttons;
//   3. a press that lands on an interface button holds it, and clicks it when the finger lifts over
//      it; that finger is kept from the game until it is lifted (pressing "play again" must not
//      also carve the soil);
//   4. the session prepares the frame (an automatic finger may take over the input);
//   5. last frame's debug shapes are cleared and the scene ticks by the fixed frame time;
//   6. the sounds it asked for go to the audio output, or are dropped when there is none.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InterfaceFinger.h"
#include "engine/input/TouchTimeline.h"
#include "engine/render/AudioEvent.h"

namespace engine {
class SoundRecorder;
}
class AudioOutput;
class GameSession;
class TouchRecorder;

class FrameStepper {
public:
    FrameStepper(GameSession& session, float frameTime);

    // The game and the editor take turns in one run: frames go on counting across the swap.
    void SetSession(GameSession& session);
    void SetReplay(engine::TouchTimeline timeline);
    void SetRecorder(TouchRecorder* recorder) { _recorder = recorder; }
    void SetAudio(AudioOutput* audio) { _audio = audio; }
    // The sounds also (or instead) go to an off-line recording.
    void SetSoundRecorder(engine::SoundRecorder* sound) { _sound = sound; }

    // Runs one frame with `liveTouch` (null: no finger) unless a replay is under way.
    void Step(const engine::Touch* liveTouch);
    // While the game is paused: the live finger may press the interface's buttons (the scene's
    // modal window takes them), and nothing else happens: no frame runs, nothing reaches the game.
    void StepPaused(const engine::Touch* liveTouch);
    // Frames run so far; the next Step runs frame Frame().
    std::int64_t Frame() const { return _frame; }
    bool Replaying() const { return _replay.has_value() && _frame <= _replay->LastFrame(); }
    float FrameTime() const { return _frameTime; }

private:
    void FeedTouches(const engine::Touch* liveTouch);
    void KeepInterfacePressesFromGame();

    GameSession* _session;
    float _frameTime;
    std::optional<engine::TouchTimeline> _replay;
    TouchRecorder* _recorder = nullptr;
    AudioOutput* _audio = nullptr;
    engine::SoundRecorder* _sound = nullptr;
    std::int64_t _frame = 0;
    engine::InterfaceFinger _interfaceFinger;
    std::vector<engine::Touch> _touches;
    std::vector<engine::AudioEvent> _sounds;
};
