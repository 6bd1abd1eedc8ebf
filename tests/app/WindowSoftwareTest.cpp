// A window without an accelerated renderer is drawn in memory and copied into its pixels: the
// picture in the window is the one SDL's own software renderer draws, pixel for pixel, and it
// follows the window's size. Uses SDL's off-screen video driver, which needs no display.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "PlayedGame.h"
#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/TextRenderer.h"
#include "app/desktop/Window.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = SDL_getenv(name)) {
            _had = true;
            _old = old;
        }
        SDL_setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (_had)
            SDL_setenv(_name.c_str(), _old.c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string _name, _old;
    bool _had = false;
};

// Pixels whose colour differs between the window and the canvas (the window keeps no alpha).
long DifferingPixels(SDL_Surface* window, SDL_Surface* canvas) {
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(window, SDL_PIXELFORMAT_RGBA32, 0);
    long differing = 0;
    for (int y = 0; y < canvas->h; ++y) {
        const auto* a =
            static_cast<const std::uint8_t*>(shown->pixels) + static_cast<std::ptrdiff_t>(y) * shown->pitch;
        const auto* b =
            static_cast<const std::uint8_t*>(canvas->pixels) + static_cast<std::ptrdiff_t>(y) * canvas->pitch;
        for (int x = 0; x < canvas->w; ++x)
            differing += std::memcmp(a + x * 4, b + x * 4, 3) != 0 ? 1 : 0;
    }
    SDL_FreeSurface(shown);
    return differing;
}

} // namespace

TEST(WindowSoftware, AWindowWithoutAcceleratedRendererShowsWhatSdlWouldDraw) {
    ScopedVariable video("SDL_VIDEODRIVER", "dummy"), render("SDL_RENDER_DRIVER", "software");
    Window window;
    if (!window.Open("test", 360, 640))
        GTEST_SKIP() << "no off-screen window: " << window.Error();
    ASSERT_NE(window.Surface(), nullptr) << "drawn in memory";
    int width = 0, height = 0;
    window.SizeInPixels(width, height);
    PlayedGame game({width, height}, /*autoFinger=*/true);
    game.Run(120);

    auto expectSdlsPicture = [&](const std::string& moment) {
        TextRenderer text(window.Target(), TextRenderer::DefaultFontFile());
        Renderer renderer(window.Target(), &text, window.Surface());
        ASSERT_NE(renderer.Software(), nullptr);
        renderer.Draw(game.Scene());
        window.Present();
        OffscreenCanvas canvas(width, height);
        TextRenderer sdlText(canvas.Target(), TextRenderer::DefaultFontFile());
        Renderer bySdl(canvas.Target(), &sdlText);
        bySdl.Draw(game.Scene());
        SDL_RenderFlush(canvas.Target());
        SDL_Surface* shown = SDL_GetWindowSurface(window.Handle());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->w, width);
        ASSERT_EQ(shown->h, height);
        EXPECT_EQ(DifferingPixels(shown, canvas.Surface()), 0) << moment;
    };
    expectSdlsPicture("as opened");

    SDL_SetWindowSize(window.Handle(), 300, 500);
    SDL_PumpEvents();
    ASSERT_TRUE(window.CanvasOutOfSize());
    window.RemakeCanvas();
    EXPECT_FALSE(window.CanvasOutOfSize());
    window.SizeInPixels(width, height);
    EXPECT_EQ(width, 300);
    game.Scene().SetScreen({width, height});
    game.Run(1);
    expectSdlsPicture("resized");
}
