// The page's icons (app/web/page/icons/) are what the game's painter paints: a change to the
// painting that was not followed by `carving-army-icons app/web/page/icons` shows here.
#include "content/art/AppIcon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(AppIcon, TheShippedIconsAreThePaintedOnes) {
    const char* source = std::getenv("CARVE_SOURCE_DIR");
    if (!source)
        GTEST_SKIP() << "CARVE_SOURCE_DIR is not set";
    const std::filesystem::path folder = std::filesystem::path(source) / "app/web/page/icons";
    const struct {
        const char* file;
        int size;
        bool maskable;
    } icons[] = {{"icon-180.png", 180, false},
                 {"icon-192.png", 192, false},
                 {"icon-512.png", 512, false},
                 {"icon-maskable-512.png", 512, true}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.file);
        const auto shipped = engine::Texture::LoadPng(folder / icon.file);
        ASSERT_TRUE(shipped);
        const auto painted = AppIcon::Paint(icon.size, icon.maskable);
        ASSERT_EQ(shipped->width, icon.size);
        ASSERT_EQ(shipped->height, icon.size);
        int differing = 0;
        for (std::size_t i = 0; i < painted->pixels.size(); ++i) {
            const engine::Rgba32 a = painted->pixels[i], b = shipped->pixels[i];
            // Compilers may round an edge pixel differently; the picture itself must not change.
            if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2 ||
                std::abs(a.a - b.a) > 2)
                ++differing;
        }
        EXPECT_LT(differing, icon.size) << "repaint them: carving-army-icons app/web/page/icons";
        // A maskable icon has no transparent corner for a mask to show; the plain one has.
        EXPECT_EQ(painted->GetPixel(0, 0).a == 255, icon.maskable);
    }
}
