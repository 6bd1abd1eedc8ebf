// Feeds the touch pipeline what a front end or a scripted timeline could report, at frame times
// that include zero, negative and not a number, to the touch manager and the carving tool on a
// live terrain. Each input takes one of three roads in:
//   - touches as the engine's input may be handed them: zero to three a frame, any phase number
//     (valid or not), any pixel position (off screen, not a number, infinite, huge);
//   - a touch timeline file (the recorder's text format) of any content, replayed frame by frame;
//   - the desktop front end's: window events (mouse buttons and motion at any coordinates, fingers
//     at any fraction of the window, window sizes down to zero) through its input mapper.
//
// After every frame: the touch manager's events match the followed finger's phase, its positions
// are finite (and on the screen, but where a finger was lifted), the soil keeps the terrain's
// invariants, a frame whose first touch neither began nor moved carved nothing, and the balls
// stay in the finite world.
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzValues.h"
#include "TerrainInvariants.h"
#include "app/desktop/InputMapper.h"
#include "commons/controls/TouchManager.h"
#include "engine/core/Log.h"
#include "engine/input/TouchTimeline.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "terrain/RuntimeCircleClipper.h"

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using Thornvale::Commons::Controls::TouchManager;
using namespace TerrainInvariants;

namespace {

constexpr const char* kTarget = "touch_pipeline";
constexpr float kWidth = 720.0f;
constexpr float kHeight = 1280.0f;

// A 4 x 4 terrain filling the middle of a 720 x 1280 screen, the carving tool on it, a touch
// manager with margins and swipe settings, so that every branch of both can be reached, and a
// few soldier-sized balls on top of the soil that fall into the tunnels as they open.
struct Pipeline {
    Pipeline() {
        engine::Log::SetConsoleEnabled(false);
        auto* camera = world.scene.CreateNode("Camera")->AddComponent<engine::Camera>();
        camera->Node().SetPosition({2, 2, -8});
        // Far off the soil: where each input's first touch goes down and up, so that every input
        // starts from the same tool and touch-manager state.
        Vec3 pixel = camera->WorldToScreenPoint({-40, -40, -0.5f});
        restPixel = {pixel.x, pixel.y};

        auto tree = std::make_unique<engine::SceneNode>("Tool");
        tool = tree->AddComponent<RuntimeCircleClipper>();
        tool->terrain = world.terrain;
        touch = tree->AddComponent<TouchManager>();
        touch->_topMargin = 0.05f;
        touch->_bottomMargin = 0.1f;
        touch->_leftMargin = 0.02f;
        touch->_rightMargin = 0.03f;
        touch->_minSwipeViewportLength = 0.2f;
        touch->_maxSwipeTime = 0.3f;
        touch->OnTouchDown.Add(this, [this] { ++down; });
        touch->OnTouchUp.Add(this, [this] { ++up; });
        touch->OnTouchMoved.Add(this, [this] { ++moved; });
        touch->OnTouch.Add(this, [this] { ++touching; });
        world.scene.Adopt(std::move(tree));

        for (int i = 0; i < kBalls; ++i) {
            auto ball = std::make_unique<engine::SceneNode>("Ball");
            ball->AddComponent<engine::Body2D>();
            ball->AddComponent<engine::CircleCollider2D>()->radius = 0.15f;
            balls.push_back(world.scene.Adopt(std::move(ball))->GetComponent<engine::Body2D>());
        }
    }

    // Untouched soil, the balls back in their places at rest, and the finger up.
    void Reset() {
        world.terrain->ResetBlocks();
        for (int i = 0; i < kBalls; ++i) {
            balls[i]->Node().SetPosition({0.5f + 0.6f * static_cast<float>(i), 4.3f, 0});
            balls[i]->SetVelocity({0, 0});
        }
        Frame({{0, TouchPhase::Began, restPixel}}, 1.0f / 60);
        Frame({{0, TouchPhase::Ended, restPixel}}, 1.0f);
        Frame({}, 1.0f / 60);
    }

    void Frame(const std::vector<engine::Touch>& touches, float dt) {
        down = up = moved = touching = 0;
        world.scene.GetInput().SetTouches(touches);
        world.scene.Tick(dt);
    }

    TerrainWorld world{{.resolutionX = 4, .resolutionY = 4}};
    RuntimeCircleClipper* tool = nullptr;
    TouchManager* touch = nullptr;
    static constexpr int kBalls = 6;
    std::vector<engine::Body2D*> balls;
    Vec2 restPixel;
    int down = 0, up = 0, moved = 0, touching = 0;
};

TouchPhase AnyPhase(FuzzedDataProvider& in) {
    if (in.ConsumeIntegralInRange(0, 7) == 0)
        return static_cast<TouchPhase>(in.ConsumeIntegral<std::int32_t>());
    return static_cast<TouchPhase>(in.ConsumeIntegralInRange(0, 4));
}

// A few window events as SDL would deliver them between two frames, then the finger they leave.
std::vector<engine::Touch> FrontEndFrame(FuzzedDataProvider& in, InputMapper& mapper) {
    if (in.ConsumeIntegralInRange(0, 31) == 0) {
        int sizes[4];
        for (int& size : sizes)
            size = in.ConsumeBool() ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(0, 2000);
        mapper.SetSurface(sizes[0], sizes[1], sizes[2], sizes[3]);
    }
    for (int events = in.ConsumeIntegralInRange(0, 4); events > 0; --events) {
        SDL_Event event{};
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
        case 1:
            event.type = in.ConsumeBool() ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.which = in.ConsumeIntegralInRange(0, 15) == 0 ? SDL_TOUCH_MOUSEID : 0;
            event.button.button = in.ConsumeIntegralInRange(0, 7) == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
            event.button.x = in.ConsumeIntegralInRange(-100, 900);
            event.button.y = in.ConsumeIntegralInRange(0, 3) == 0 ? in.ConsumeIntegral<int>()
                                                                  : in.ConsumeIntegralInRange(-100, 1400);
            break;
        case 2:
            event.type = SDL_MOUSEMOTION;
            event.motion.which = in.ConsumeIntegralInRange(0, 15) == 0 ? SDL_TOUCH_MOUSEID : 0;
            event.motion.x = in.ConsumeIntegralInRange(0, 3) == 0 ? in.ConsumeIntegral<int>()
                                                                  : in.ConsumeIntegralInRange(-100, 900);
            event.motion.y = in.ConsumeIntegralInRange(-100, 1400);
            break;
        default: {
            static const Uint32 kFingerEvents[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
            event.type = kFingerEvents[in.ConsumeIntegralInRange(0, 2)];
            event.tfinger.fingerId = in.ConsumeIntegralInRange(0, 2);
            event.tfinger.x = FuzzValues::AnyFloat(in, -0.1f, 1.1f);
            event.tfinger.y = FuzzValues::AnyFloat(in, -0.1f, 1.1f);
            break;
        }
        }
        mapper.HandleEvent(event);
    }
    engine::Touch touch;
    if (!mapper.SampleFinger(touch))
        return {};
    return {touch};
}

std::vector<engine::Touch> RawFrame(FuzzedDataProvider& in) {
    std::vector<engine::Touch> touches(in.ConsumeIntegralInRange<std::size_t>(0, 3));
    for (engine::Touch& t : touches) {
        t.fingerId = in.ConsumeIntegralInRange(0, 3);
        t.phase = AnyPhase(in);
        t.position = FuzzValues::AnyVec(in, {-50, -50}, {kWidth + 50, kHeight + 50});
    }
    return touches;
}

float AnyFrameTime(FuzzedDataProvider& in) {
    static const float kTimes[] = {1.0f / 60, 1.0f / 60, 1.0f / 30, 0.0f, 0.25f, 0.5f, -1.0f};
    if (in.ConsumeIntegralInRange(0, 15) == 0)
        return FuzzValues::AnyFloat(in, 0.0f, 1.0f);
    return kTimes[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kTimes) - 1)];
}

bool IsOnScreen(Vec2 pixel) {
    return std::isfinite(pixel.x) && std::isfinite(pixel.y) && pixel.x >= -0.5f && pixel.x <= kWidth + 0.5f &&
           pixel.y >= -0.5f && pixel.y <= kHeight + 0.5f;
}

// The finger the touch manager follows: the one it took up, by id, while it is on the screen;
// else the first finger that begins in this frame.
struct FollowedFinger {
    bool known = false;
    int id = 0;

    bool Find(const engine::Input& input, engine::Touch& out) {
        for (int i = 0; i < input.TouchCount(); ++i) {
            if (known && input.GetTouch(i).fingerId == id) {
                out = input.GetTouch(i);
                return true;
            }
        }
        for (int i = 0; i < input.TouchCount(); ++i) {
            if (input.GetTouch(i).phase == TouchPhase::Began) {
                out = input.GetTouch(i);
                known = true;
                id = out.fingerId;
                return true;
            }
        }
        return false;
    }
};

// The events a frame raised agree with the followed finger's touch (touches that were dropped
// for a bad phase or position do not count; other fingers raise nothing).
void CheckEvents(const Pipeline& p, FollowedFinger& finger) {
    const engine::Input& input = p.world.scene.GetInput();
    engine::Touch followed;
    if (!finger.Find(input, followed)) {
        if (p.down + p.up + p.moved + p.touching != 0)
            Fail(kTarget, "an event without a followed touch");
        return;
    }
    TouchPhase phase = followed.phase;
    if (p.down > 1 || p.up > 1 || p.moved > 1 || p.touching > 1)
        Fail(kTarget, "an event raised twice in one frame");
    if (p.down && phase != TouchPhase::Began)
        Fail(kTarget, "touch down on a touch that did not begin");
    if (p.moved && phase != TouchPhase::Moved)
        Fail(kTarget, "touch moved on a touch that did not move");
    if (p.up && phase != TouchPhase::Ended && phase != TouchPhase::Moved)
        Fail(kTarget, "touch up on a touch that neither ended nor moved out");
    if (p.touching != (phase == TouchPhase::Moved || phase == TouchPhase::Stationary ? 1 : 0))
        Fail(kTarget, "OnTouch out of step with the phase");
    // Only accepted positions are kept, but an ended touch keeps the position it was lifted at.
    if (!IsOnScreen(p.touch->FirstPixelPosition()) || !IsOnScreen(p.touch->PreviousPixelPos()))
        Fail(kTarget, "a touch position off the screen or not finite");
    Vec2 current = p.touch->CurrentPixelPosition();
    if (!std::isfinite(current.x) || !std::isfinite(current.y))
        Fail(kTarget, "a touch position that is not finite");
    Vec2 delta = p.touch->DeltaPixelPosition();
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y))
        Fail(kTarget, "a touch delta that is not finite");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Pipeline pipeline;
    static FollowedFinger finger; // lives with the pipeline's touch manager, across inputs
    Pipeline& p = pipeline;
    FuzzedDataProvider in(data, size);

    p.Reset();
    finger = {true, 0}; // the reset's touch went down and up with finger 0
    enum class Road { Raw, FrontEnd, Timeline } road = static_cast<Road>(in.ConsumeIntegralInRange(0, 2));
    InputMapper mapper;
    engine::TouchTimeline timeline;
    if (road == Road::Timeline) {
        std::istringstream text(in.ConsumeRemainingBytesAsString());
        timeline = *engine::TouchTimeline::Parse(text, "fuzz");
    }

    for (int frame = 0; frame < 48; ++frame) {
        std::vector<engine::Touch> touches;
        if (road == Road::Timeline) {
            if (frame > timeline.LastFrame())
                break;
            engine::Input fed;
            timeline.Feed(frame, fed);
            for (int i = 0; i < fed.TouchCount(); ++i)
                touches.push_back(fed.GetTouch(i));
        } else if (in.remaining_bytes() == 0) {
            break;
        } else {
            touches = road == Road::FrontEnd ? FrontEndFrame(in, mapper) : RawFrame(in);
        }
        std::uint64_t before = Fingerprint(p.world);
        p.Frame(touches, AnyFrameTime(in));
        CheckEvents(p, finger);
        const engine::Input& input = p.world.scene.GetInput();
        // The tool follows one finger by its id, wherever it stands in the list: the soil may
        // change only in a frame in which some finger went down or moved.
        bool carving = false;
        for (int i = 0; i < input.TouchCount(); ++i)
            carving = carving || input.GetTouch(i).phase == TouchPhase::Began ||
                      input.GetTouch(i).phase == TouchPhase::Moved;
        if (!carving && Fingerprint(p.world) != before)
            Fail(kTarget, "soil changed in a frame without a finger going down or moving");
        CheckAllBlocks(kTarget, p.world);
        for (const engine::Body2D* ball : p.balls) {
            Vec2 at = ball->Position();
            if (!std::isfinite(at.x) || !std::isfinite(at.y))
                Fail(kTarget, "a ball left the finite world");
        }
    }
    return 0;
}
