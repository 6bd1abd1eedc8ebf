// Textures: pixel (0, 0) is the bottom-left one, and PNG files keep it so.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/Texture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// A 3 x 2 texture whose every pixel is different and tells its own coordinates.
Texture Labelled() {
    Texture t(3, 2);
    // Red tells x and green tells y. Alpha runs from 100 to 112 and is never opaque, so a file
    // that lost the alpha channel would not compare equal.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            t.SetPixel(x, y,
                       Rgba32{static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 200), 7,
                              static_cast<std::uint8_t>(100 + x + 10 * y)});
    return t;
}

std::filesystem::path TempFile(const std::string& name) {
    // The process id keeps test runs going on at the same time apart. Only the path is made here,
    // no file.
    return std::filesystem::temp_directory_path() /
           ("carve_texture_" + std::to_string(::getpid()) + "_" + name);
}

} // namespace

TEST(Texture, RowZeroIsTheBottomAndOutsideReadsClamp) {
    Texture t = Labelled();
    EXPECT_EQ(t.pixels[0], t.GetPixel(0, 0));
    EXPECT_EQ(t.pixels[3], t.GetPixel(0, 1)); // second row in memory is the one above
    EXPECT_EQ(t.GetPixel(2, 1).r, 160);
    EXPECT_EQ(t.GetPixel(2, 1).g, 200);
    // Each axis is clamped on its own: x = -4 becomes 0 and y = 9 becomes 1.
    EXPECT_EQ(t.GetPixel(-4, 9), t.GetPixel(0, 1));
    EXPECT_EQ(t.GetPixel(99, -1), t.GetPixel(2, 0));
    // An empty texture has no edge pixel to clamp to, so reading it gives transparent black.
    EXPECT_EQ(Texture().GetPixel(0, 0), (Rgba32{0, 0, 0, 0}));
}

TEST(Texture, PngRoundTripKeepsPixelsAndPutsTheBottomRowLastInTheFile) {
    const Texture original = Labelled();
    const auto file = TempFile("round.png");
    ASSERT_TRUE(original.SavePng(file));

    // Read back with the decoder alone: the file's first row must be our top row.
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so raw[0] to raw[3] are
    // one whole pixel. The buffer belongs to the caller until stbi_image_free.
    stbi_uc* raw = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    const Rgba32 fileTopLeft{raw[0], raw[1], raw[2], raw[3]};
    stbi_image_free(raw);
    EXPECT_EQ(fileTopLeft, original.GetPixel(0, 1));

    auto loaded = Texture::LoadPng(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->pixels, original.pixels);
    std::filesystem::remove(file);
}

TEST(Texture, BadInputIsRefusedWithAWarning) {
    LogCapture log;
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Texture::DecodePng(garbage, sizeof garbage), nullptr);
    EXPECT_EQ(Texture::LoadPng(TempFile("missing.png")), nullptr);
    Texture inconsistent(2, 2);
    // Three pixels are left for a 2 x 2 texture, so the size no longer matches the array.
    inconsistent.pixels.pop_back();
    EXPECT_FALSE(inconsistent.SavePng(TempFile("never.png")));
    EXPECT_FALSE(Texture(4, 4).SavePng(std::filesystem::path("/nonexistent-dir/x.png")));
    // One warning for each of the four refused calls above.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    // The mismatch is found before the file is opened, so no partial file is left behind.
    EXPECT_FALSE(std::filesystem::exists(TempFile("never.png")));
}

TEST(Texture, SolidFromFloatColourRoundsChannels) {
    auto t = Texture::Solid(2, 3, Rgba{1.0f, 0.5f, 0.0f, 2.0f});
    ASSERT_EQ(t->pixels.size(), 6u);
    // 0.5 * 255 = 127.5 rounds up to 128, and 2.0 is clamped to 255 and does not wrap around.
    EXPECT_EQ(t->GetPixel(1, 2), (Rgba32{255, 128, 0, 255}));
}
