#pragma once
// Turns SDL's events into what the scene reads: the left mouse button, or the first finger on a
// touch screen, becomes finger 0 (down = Began, dragged = Moved, held still = Stationary,
// up = Ended) in pixels from the bottom-left; keys become the engine's key presses; and the
// front end's own keys (overlay, pause, step, fast-forward, restart, quit) become commands.
#include <array>
#include <cstddef>

#include <SDL.h>

#include "engine/input/Input.h"

struct FrontEndCommands {
    bool quit = false;
    bool toggleOverlay = false;     // F1
    bool togglePause = false;       // P
    bool step = false;              // N: one frame while paused
    bool toggleFastForward = false; // F
    bool restart = false;           // R
    bool reloadContent = false;     // F5: read the content files again and restart the level
    bool toggleSound = false;       // M: sound (and vibration) off or on, kept as a setting
    bool toggleEditor = false;      // E: the level editor instead of the game, or back
};

class InputMapper {
public:
    // The window's size in event coordinates and its drawing's size in pixels (they differ on a
    // high-density screen). Defaults to 720 x 1280 for both.
    void SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void HandleEvent(const SDL_Event& event);

    // The finger's touch for one frame, or false when it is up and was up. A press and release
    // that both came between two frames still report Began, then Ended on the next frame.
    bool SampleFinger(engine::Touch& out);
    // Presses into `input` the keys that went down since the last call.
    void ApplyKeys(engine::Input& input);
    // Forgets the keys pressed since the last ApplyKeys (pressed while the game was paused).
    void DropKeys() { _keys = {}; }
    // The commands since the last call.
    FrontEndCommands TakeCommands();
    bool FingerDown() const { return _down; }
    // Lets go of the finger, as when the window loses focus with the button held (SDL may never
    // report that release).
    void Lift() { Release(); }

private:
    enum class Source { None, Mouse, Touch };

    void Press(Source source, engine::Vec2 pixel);
    void Move(engine::Vec2 pixel);
    void Release();
    void HandleKey(SDL_Keycode key);
    // From SDL's top-left window coordinates to pixels from the bottom-left.
    engine::Vec2 FromWindow(float x, float y) const;

    engine::FingerTracker _tracker;
    Source _source = Source::None;
    SDL_FingerID _touchFinger = 0;
    bool _down = false;
    bool _pressLatched = false; // pressed since the last sample, perhaps already released
    // Where that press went down: a fast flick presses and moves between two samples, and the
    // stroke must start where the finger went down, not where it got to.
    engine::Vec2 _pressPosition{};
    bool _movedSincePress = false; // a move not yet sampled, perhaps already released
    engine::Vec2 _position{};
    std::array<bool, static_cast<std::size_t>(engine::Key::Count)> _keys{};
    FrontEndCommands _commands;
    float _windowWidth = 720.0f, _windowHeight = 1280.0f;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    int _pixelHeight = 1280;
};
