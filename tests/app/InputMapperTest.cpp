// Mouse and touch events to finger phases in bottom-left pixels; keys to engine keys and commands.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/InputMapper.h"

namespace {

// Most tests use this size for both the window and the drawing, so a mouse position is already a
// pixel and only y has to be flipped.
constexpr int kWidth = 720, kHeight = 1280;

// Builds a left-button or motion event. SDL_Event is a union whose motion and button members are
// laid out differently, so the position has to go into the one that matches the type. The `which`
// value tells a real mouse from the copies SDL makes of touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// Unlike the mouse, SDL gives finger positions as fractions of the window, from 0 to 1 with y
// growing downwards, so callers pass 0.5 for the middle and not a pixel.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The answer of one sampling; `touch` means something only when `reported` is true.
struct Sample {
    bool reported;
    engine::Touch touch;
};

// Stands for one frame. Sampling moves the mapper on to its next phase, so a second call without
// new events gives a different answer: Began turns into Stationary, and Ended into no touch.
Sample SampleOnce(InputMapper& mapper) {
    Sample s{};
    s.reported = mapper.SampleFinger(s.touch);
    return s;
}

// The finger id is expected to be 0 whatever id SDL used, 7 for example. The ASSERT leaves only
// this helper when it fails, so the calling test goes on with its next line.
void ExpectTouch(const Sample& s, engine::TouchPhase phase, float x, float y) {
    ASSERT_TRUE(s.reported);
    EXPECT_EQ(s.touch.phase, phase);
    EXPECT_EQ(s.touch.fingerId, 0);
    EXPECT_FLOAT_EQ(s.touch.position.x, x);
    EXPECT_FLOAT_EQ(s.touch.position.y, y);
}

} // namespace

TEST(InputMapper, MouseDownDragHoldUpBecomesBeganMovedStationaryEndedFromTheBottomLeft) {
    InputMapper mapper;
    mapper.SetSurface(kWidth, kHeight, kWidth, kHeight);
    EXPECT_FALSE(SampleOnce(mapper).reported) << "no finger before the press";

    mapper.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    // SDL counts y from the top and the engine from the bottom, with the last row as 0: 1280 - 1 -
    // 200 = 1079.
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Began, 100, kHeight - 1 - 200);
    mapper.HandleEvent(Mouse(SDL_MOUSEMOTION, 130, 180));
    mapper.HandleEvent(Mouse(SDL_MOUSEMOTION, 140, 170));
    // Two motions between samples give one Moved at the later point, (140, 1109).
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Moved, 140, kHeight - 1 - 170);
    // No event came since the last sample, so the finger is still down but holds its place.
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Stationary, 140, kHeight - 1 - 170);
    mapper.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 140, 170));
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Ended, 140, kHeight - 1 - 170);
    // Ended is reported for one frame only; after it there is no finger.
    EXPECT_FALSE(SampleOnce(mapper).reported);

    // Moving with the button up is no touch at all.
    mapper.HandleEvent(Mouse(SDL_MOUSEMOTION, 300, 300));
    EXPECT_FALSE(SampleOnce(mapper).reported);
}

TEST(InputMapper, AClickBetweenTwoFramesStillBeginsAndEnds) {
    InputMapper mapper;
    mapper.SetSurface(kWidth, kHeight, kWidth, kHeight);
    mapper.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60));
    mapper.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 50, 60));
    // Both events are already in, yet each sample gives one phase, so the lift has to wait for the
    // second frame. If it overwrote the press, the click would be lost.
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Began, 50, kHeight - 1 - 60);
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Ended, 50, kHeight - 1 - 60);
    EXPECT_FALSE(SampleOnce(mapper).reported);
}

// A fast flick: the press and the first moves (and even the lift) arrive between two frames. The
// stroke starts where the finger went down and reaches where it got to, so the carving tool cuts
// the whole path from the press, not from the moved-to point.
TEST(InputMapper, AFlickWithinOneFrameBeginsAtThePressAndMovesOnInTheNext) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events; // all between two samples
        bool lifted;
    };
    // The expected points already flipped: the press at (100, 1079) and the last move at (300,
    // 1179).
    const float x0 = 100, y0 = kHeight - 1 - 200, x1 = 300, y1 = kHeight - 1 - 100;
    const Case cases[] = {
        {"mouse",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Mouse(SDL_MOUSEMOTION, 200, 150),
          Mouse(SDL_MOUSEMOTION, 300, 100)},
         false},
        {"mouse, lifted",
         {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Mouse(SDL_MOUSEMOTION, 300, 100),
          Mouse(SDL_MOUSEBUTTONUP, 300, 100)},
         true},
        {"finger",
         {Finger(SDL_FINGERDOWN, 7, 100.0f / kWidth, 200.0f / kHeight),
          Finger(SDL_FINGERMOTION, 7, 300.0f / kWidth, 100.0f / kHeight)},
         false},
    };
    // A new mapper for each case, so that a finger still held in one cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputMapper mapper;
        mapper.SetSurface(kWidth, kHeight, kWidth, kHeight);
        for (const SDL_Event& e : c.events)
            mapper.HandleEvent(e);
        ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Began, x0, y0);
        // Only the last position counts: the mouse's way point at (200, 150) is not reported by
        // itself.
        ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Moved, x1, y1);
        // A lift comes third, after Began and Moved, so a flick inside one frame takes three
        // samples to play out.
        if (c.lifted)
            ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Ended, x1, y1);
        else
            ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Stationary, x1, y1);
    }
}

TEST(InputMapper, TouchScreenFingersFollowTheFirstFingerAndIgnoreSdlsMouseCopies) {
    InputMapper mapper;
    // A window of 360 x 640 units drawn in 720 x 1280 pixels (a high-density screen).
    mapper.SetSurface(360, 640, kWidth, kHeight);
    // A quarter of the width is 90 window units, or 180 pixels at this density; half the height is
    // 640 pixels from the top, which flips to 639.
    mapper.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    // SDL's mouse copy of the touch, and a second finger, change nothing.
    mapper.HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID));
    mapper.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Began, 180, kHeight - 1 - 640);
    // Finger 8 came second and is not followed, so neither its motion nor its lift may move or end
    // the touch of finger 7.
    mapper.HandleEvent(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    mapper.HandleEvent(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Stationary, 180, kHeight - 1 - 640);
    mapper.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Moved, 360, kHeight - 1 - 320);
    mapper.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Ended, 360, kHeight - 1 - 320);
    // With the touch gone the mouse may take over.
    mapper.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // Mouse positions come in window units and are doubled here: (10, 20) becomes pixel (20, 40)
    // from the top, which flips to y 1239.
    ExpectTouch(SampleOnce(mapper), engine::TouchPhase::Began, 20, kHeight - 1 - 40);
}

TEST(InputMapper, KeysPressForOneFrameAndTheFrontEndKeysGiveCommands) {
    InputMapper mapper;
    for (SDL_Keycode key : {SDLK_SPACE, SDLK_F1, SDLK_p, SDLK_n, SDLK_f, SDLK_r})
        mapper.HandleEvent(KeyDown(key));
    // Space was already pressed in the loop above; holding a key makes SDL send more key-down
    // events with the repeat flag set.
    mapper.HandleEvent(KeyDown(SDLK_SPACE, true)); // auto-repeat is not a new press

    engine::Input input;
    // One set of key events feeds two readers: ApplyKeys gives the presses to the game's input,
    // and TakeCommands gives the front end its flags.
    mapper.ApplyKeys(input);
    for (engine::Key key : {engine::Key::Space, engine::Key::F1, engine::Key::P, engine::Key::N,
                            engine::Key::F, engine::Key::R})
        EXPECT_TRUE(input.KeyPressedThisFrame(key));
    EXPECT_FALSE(input.KeyPressedThisFrame(engine::Key::Escape));
    const FrontEndCommands commands = mapper.TakeCommands();
    EXPECT_TRUE(commands.toggleOverlay && commands.togglePause && commands.step &&
                commands.toggleFastForward && commands.restart);
    EXPECT_FALSE(commands.quit);

    engine::Input next;
    // The second Input is new and remembers nothing, so a Space showing up in it could come only
    // from a press the mapper had kept.
    mapper.ApplyKeys(next);
    EXPECT_FALSE(next.KeyPressedThisFrame(engine::Key::Space)) << "a press lasts one frame";
    // Taking the commands also clears them; otherwise one press of a key would restart the game on
    // every frame.
    EXPECT_FALSE(mapper.TakeCommands().restart);

    // Closing the window and pressing Escape are two ways to the same quit command.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper.HandleEvent(quit);
    EXPECT_TRUE(mapper.TakeCommands().quit);
    mapper.HandleEvent(KeyDown(SDLK_ESCAPE));
    EXPECT_TRUE(mapper.TakeCommands().quit);
}
