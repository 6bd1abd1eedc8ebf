// A paused game dims its picture and says that it is paused and how to go on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/PauseScreen.h"
#include "app/desktop/TextRenderer.h"

// Clears an off-screen canvas to one bright colour, draws the pause screen over it and reads the
// pixels back, once in portrait and once in landscape. The dimming is checked first because it
// needs no font; the light pixels are counted only when the text renderer has one.
TEST(PauseScreen, DimsThePictureAndWritesTheNoticeInTheMiddle) {
    for (const auto& [width, height] : {std::pair{360, 640}, std::pair{640, 360}}) {
        OffscreenCanvas canvas(width, height);
        ASSERT_TRUE(canvas.Valid());
        SDL_SetRenderDrawColor(canvas.Target(), 140, 200, 240, 255); // a sky-blue frame
        SDL_RenderClear(canvas.Target());
        TextRenderer text(canvas.Target(), TextRenderer::DefaultFontFile());
        PauseScreen::Draw(canvas.Target(), &text);
        const engine::Texture picture = canvas.ReadPixels();
        if (const char* keep = std::getenv("CARVE_KEEP_PICTURES"))
            picture.SavePng(std::string(keep) + "/paused-" + std::to_string(width) + ".png");

        const engine::Rgba32 corner = picture.GetPixel(2, 2);
        EXPECT_LT(corner.b, 120) << "the frame is dimmed";
        if (!text.Available())
            GTEST_SKIP() << "no font on this machine";
        // Light letters across the middle band, none near the edges.
        int bright = 0, brightAtEdges = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const engine::Rgba32 c = picture.GetPixel(x, y);
                // The undimmed frame has a red of only 140, so a red of 200 or more has to come
                // from the notice.
                if (c.r < 200)
                    continue;
                // At 360 x 640 this is less than 128 rows and 120 columns from the centre.
                const bool middle =
                    std::abs(y - height / 2) < height / 5 && std::abs(x - width / 2) < width / 3;
                ++(middle ? bright : brightAtEdges);
            }
        }
        EXPECT_GT(bright, 200) << width << " x " << height;
        EXPECT_EQ(brightAtEdges, 0);
    }
}
