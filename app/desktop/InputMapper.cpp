/*
 * Events are folded into state as they arrive, and the per-frame calls SampleFinger, ApplyKeys and
 * TakeCommands read that state and clear what they hand over. One pointer owns the finger at a
 * time: a press claims _source, and moves and releases from another source are ignored until it is
 * let go. Keys and commands are plain flags, so several presses of one key between two reads count
 * once.
 */
#include "app/desktop/InputMapper.h"

#include <algorithm>

void InputMapper::SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    _windowWidth = static_cast<float>(std::max(windowWidth, 1));
    _windowHeight = static_cast<float>(std::max(windowHeight, 1));
    // Factors from event units to pixels: a window 400 wide drawn 800 pixels wide gives 2, so an
    // event at x 100 lands at pixel 200. The sizes are raised to 1 first, so neither division is
    // by zero.
    _scaleX = static_cast<float>(std::max(pixelWidth, 1)) / _windowWidth;
    _scaleY = static_cast<float>(std::max(pixelHeight, 1)) / _windowHeight;
    _pixelHeight = std::max(pixelHeight, 1);
}

engine::Vec2 InputMapper::FromWindow(float x, float y) const {
    // Flips y about the last pixel row: with 1280 rows and a scale of 1, window y 0 becomes 1279
    // and 1279 becomes 0.
    return {x * _scaleX, static_cast<float>(_pixelHeight - 1) - y * _scaleY};
}

void InputMapper::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events; those come through the finger events below.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            _source == Source::None)
            Press(Source::Mouse,
                  FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && _source == Source::Mouse)
            Move(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            _source == Source::Mouse)
            Release();
        break;
    // Finger positions are fractions of the window; only the first finger down is followed.
    case SDL_FINGERDOWN:
        if (_source == Source::None) {
            _touchFinger = event.tfinger.fingerId;
            Press(Source::Touch, FromWindow(event.tfinger.x * _windowWidth, event.tfinger.y * _windowHeight));
        }
        break;
    case SDL_FINGERMOTION:
        if (_source == Source::Touch && event.tfinger.fingerId == _touchFinger)
            Move(FromWindow(event.tfinger.x * _windowWidth, event.tfinger.y * _windowHeight));
        break;
    case SDL_FINGERUP:
        if (_source == Source::Touch && event.tfinger.fingerId == _touchFinger)
            Release();
        break;
    case SDL_KEYDOWN:
        // A held key keeps sending key-down events; without this check, holding P would raise the
        // pause toggle again after each TakeCommands.
        if (!event.key.repeat)
            HandleKey(event.key.keysym.sym);
        break;
    case SDL_QUIT:
        _commands.quit = true;
        break;
    default:
        break;
    }
}

void InputMapper::Press(Source source, engine::Vec2 pixel) {
    _source = source;
    _down = true;
    // The latch outlives Release, and _pressPosition stays put while _position follows later
    // moves, so SampleFinger can still report the press where it happened.
    _pressLatched = true;
    _pressPosition = pixel;
    _movedSincePress = false;
    _position = pixel;
}

void InputMapper::Move(engine::Vec2 pixel) {
    // Only a move that comes before the press is sampled has to be remembered; after that
    // _position is enough. A motion event at the press position does not count, so a still tap is
    // not held down for an extra sample.
    if (_pressLatched && !(pixel == _pressPosition))
        _movedSincePress = true;
    _position = pixel;
}

void InputMapper::Release() {
    // The latch, the unsampled move and _position are left alone on purpose: SampleFinger still
    // has to deliver them after the finger has lifted.
    _source = Source::None;
    _down = false;
}

void InputMapper::HandleKey(SDL_Keycode key) {
    // Space goes to the scene alone, and F5, M and E only raise a command; the other keys handled
    // here do both.
    auto press = [this](engine::Key k) { _keys[static_cast<std::size_t>(k)] = true; };
    switch (key) {
    case SDLK_SPACE:
        press(engine::Key::Space);
        break;
    case SDLK_p:
        press(engine::Key::P);
        _commands.togglePause = true;
        break;
    case SDLK_n:
        press(engine::Key::N);
        _commands.step = true;
        break;
    case SDLK_f:
        press(engine::Key::F);
        _commands.toggleFastForward = true;
        break;
    case SDLK_r:
        press(engine::Key::R);
        _commands.restart = true;
        break;
    case SDLK_F5:
        _commands.reloadContent = true;
        break;
    case SDLK_m:
        _commands.toggleSound = true;
        break;
    case SDLK_e:
        _commands.toggleEditor = true;
        break;
    case SDLK_F1:
        press(engine::Key::F1);
        _commands.toggleOverlay = true;
        break;
    case SDLK_ESCAPE:
        press(engine::Key::Escape);
        _commands.quit = true;
        break;
    default:
        break;
    }
}

// A press is sampled where it went down; a move made before the sample comes in the next one,
// even when the finger has lifted meanwhile, so the stroke from the press to there is carved.
bool InputMapper::SampleFinger(engine::Touch& out) {
    if (_pressLatched) {
        _pressLatched = false;
        return _tracker.Update(true, _pressPosition, out);
    }
    // A flick that goes down at A, moves to B and lifts before any sample gives down at A, then
    // down at B, then up at B over three calls.
    const bool down = _down || _movedSincePress;
    _movedSincePress = false;
    return _tracker.Update(down, _position, out);
}

void InputMapper::ApplyKeys(engine::Input& input) {
    for (std::size_t i = 0; i < _keys.size(); ++i)
        if (_keys[i])
            input.PressKey(static_cast<engine::Key>(i));
    // Cleared after the handover, so one press reaches the scene in one frame only.
    _keys.fill(false);
}

FrontEndCommands InputMapper::TakeCommands() {
    FrontEndCommands taken = _commands;
    _commands = FrontEndCommands{};
    return taken;
}
