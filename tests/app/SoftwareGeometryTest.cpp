// Drawing triangles straight into a software renderer's surface must give the picture SDL's own
// rasteriser gives, pixel for pixel: random triangles of every kind (plain and textured, blended
// and not, one colour and shaded, on half pixels, reaching off the target, pairs that SDL draws as
// rectangles, calls it refuses), copies of pictures as texts are drawn (tinted or not, faded, cut
// by the edges), and real frames of the game with their interface.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PlayedGame.h"
#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/SoftwareGeometry.h"
#include "app/desktop/TextRenderer.h"
#include "army/GuyPool.h"
#include "flow/StartScreen.h"

namespace {

// Where the two pictures differ: the count of differing pixels and the first of them.
struct Difference {
    long pixels = 0;
    int x = -1, y = -1;
};

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA =
            static_cast<const std::uint8_t*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* rowB =
            static_cast<const std::uint8_t*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            if (std::memcmp(rowA + x * 4, rowB + x * 4, 4) == 0)
                continue;
            if (d.pixels++ == 0) {
                d.x = x;
                d.y = y;
            }
        }
    }
    return d;
}

std::string Describe(const Difference& d) {
    return std::to_string(d.pixels) + " pixels differ, first at (" + std::to_string(d.x) + ", " +
           std::to_string(d.y) + ")";
}

// One canvas drawn by SDL, one through SoftwareGeometry, each with the same texture.
struct CanvasPair {
    static constexpr int kWidth = 160, kHeight = 120, kTextureSide = 64;
    OffscreenCanvas sdl{kWidth, kHeight}, direct{kWidth, kHeight};
    SoftwareGeometry geometry{direct.Target(), direct.Surface()};
    std::vector<std::uint8_t> texels;
    TriangleRasterizer::Image image;
    SDL_Texture* sdlTexture = nullptr;
    SDL_Texture* directTexture = nullptr;

    explicit CanvasPair(std::mt19937& random) : texels(kTextureSide * kTextureSide * 4) {
        std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
        for (std::size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<std::uint8_t>(byte(random));
        // Alphas of every kind: none, full, and between.
        for (std::size_t i = 3; i < texels.size(); i += 4) {
            const int k = kind(random);
            texels[i] = k == 0 ? 0 : k == 1 ? 255 : texels[i];
        }
        image = {texels.data(), kTextureSide, kTextureSide, kTextureSide * 4};
        sdlTexture = Make(sdl.Target());
        directTexture = Make(direct.Target());
        for (OffscreenCanvas* canvas : {&sdl, &direct}) {
            SDL_SetRenderDrawColor(canvas->Target(), 30, 60, 90, 255);
            SDL_RenderClear(canvas->Target());
        }
    }
    ~CanvasPair() {
        SDL_DestroyTexture(sdlTexture);
        SDL_DestroyTexture(directTexture);
    }
    CanvasPair(const CanvasPair&) = delete;
    CanvasPair& operator=(const CanvasPair&) = delete;

    SDL_Texture* Make(SDL_Renderer* renderer) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           kTextureSide, kTextureSide);
        SDL_UpdateTexture(t, nullptr, texels.data(), kTextureSide * 4);
        return t;
    }

    void Draw(bool textured, SDL_BlendMode mode, const std::vector<SDL_Vertex>& vertices,
              const std::vector<int>& indices) {
        const int* index = indices.empty() ? nullptr : indices.data();
        const int indexCount = static_cast<int>(indices.size());
        const int count = static_cast<int>(vertices.size());
        SDL_SetRenderDrawBlendMode(sdl.Target(), mode);
        SDL_SetRenderDrawBlendMode(direct.Target(), mode);
        SDL_SetTextureBlendMode(sdlTexture, mode);
        SDL_SetTextureBlendMode(directTexture, mode);
        SDL_RenderGeometry(sdl.Target(), textured ? sdlTexture : nullptr, vertices.data(), count, index,
                           indexCount);
        geometry.Draw(textured ? directTexture : nullptr, textured ? &image : nullptr, vertices.data(), count,
                      index, indexCount);
    }

    Difference Finish() {
        SDL_RenderFlush(sdl.Target());
        SDL_RenderFlush(direct.Target());
        return Compare(sdl.Surface(), direct.Surface());
    }
};

SDL_Color RandomColor(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
    auto channel = [&] {
        const int k = kind(random);
        return static_cast<Uint8>(k == 0 ? 255 : k == 1 ? 0 : byte(random));
    };
    return {channel(), channel(), channel(), channel()};
}

// One call's worth of triangles of the kind `shape` picks.
std::vector<SDL_Vertex> RandomCall(std::mt19937& random, int shape, bool wholePixels) {
    std::uniform_real_distribution<float> across(-40.0f, 200.0f), unit(0.0f, 1.0f), size(2.0f, 70.0f);
    auto at = [&](float v) { return wholePixels ? std::round(v) : v; };
    std::vector<SDL_Vertex> vertices;
    const int triangles = 1 + static_cast<int>(unit(random) * 6.0f);
    for (int t = 0; t < triangles; ++t) {
        const SDL_Color shared = RandomColor(random);
        const bool oneColour = unit(random) < 0.6f;
        if (shape == 1 && t % 2 == 0) {
            // Two halves of an axis-aligned rectangle, in the corner orders the renderer uses.
            const float x = at(across(random)), y = at(across(random)), w = at(size(random)),
                        h = at(size(random));
            const float u0 = unit(random) * 0.5f, v0 = unit(random) * 0.5f;
            const SDL_Vertex corner[4] = {{{x, y + h}, shared, {u0, v0 + 0.5f}},
                                          {{x, y}, shared, {u0, v0}},
                                          {{x + w, y}, shared, {u0 + 0.5f, v0}},
                                          {{x + w, y + h}, shared, {u0 + 0.5f, v0 + 0.5f}}};
            const bool otherDiagonal = unit(random) < 0.5f;
            for (int i :
                 otherDiagonal ? std::vector<int>{1, 2, 3, 1, 3, 0} : std::vector<int>{0, 1, 2, 0, 2, 3})
                vertices.push_back(corner[i]);
            ++t;
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            const float reach = shape == 2 ? 400.0f : 1.0f; // long thin slivers across the target
            SDL_Vertex v{{at(across(random) * reach - (reach - 1) * 80.0f), at(across(random))},
                         oneColour ? shared : RandomColor(random),
                         {unit(random), unit(random)}};
            vertices.push_back(v);
        }
    }
    return vertices;
}

// A picture of text's kind (white, soft edges) in SDL's layout for texts and in our bytes.
struct CopiedPicture {
    std::vector<std::uint8_t> bytes;
    TriangleRasterizer::Image image;
    SDL_Surface* surface = nullptr;

    CopiedPicture(std::mt19937& random, int width, int height)
        : bytes(static_cast<std::size_t>(width * height) * 4) {
        std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const int k = kind(random);
            const bool white = kind(random) != 0; // text is white; other pictures are not
            for (int c = 0; c < 3; ++c)
                bytes[i + c] = static_cast<std::uint8_t>(white ? 255 : byte(random));
            bytes[i + 3] = static_cast<std::uint8_t>(k == 0 ? 0 : k == 1 ? 255 : byte(random));
        }
        image = {bytes.data(), width, height, width * 4};
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width, height, 32, width * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        surface = SDL_ConvertSurfaceFormat(ours, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(ours);
    }
    ~CopiedPicture() { SDL_FreeSurface(surface); }
    CopiedPicture(const CopiedPicture&) = delete;
    CopiedPicture& operator=(const CopiedPicture&) = delete;
};

} // namespace

TEST(SoftwareGeometry, CopiedPicturesComeOutAsSdlDrawsThem) {
    std::mt19937 random(7);
    CanvasPair pair(random);
    std::uniform_real_distribution<float> across(-80.0f, 200.0f);
    std::uniform_int_distribution<int> side(1, 70), byte(0, 255), kind(0, 3);
    auto channel = [&] {
        const int k = kind(random);
        return static_cast<Uint8>(k < 2 ? 255 : k == 2 ? 0 : byte(random));
    };
    for (int copy = 0; copy < 150; ++copy) {
        CopiedPicture picture(random, side(random), side(random));
        SDL_Texture* sdlTexture = SDL_CreateTextureFromSurface(pair.sdl.Target(), picture.surface);
        SDL_Texture* directTexture = SDL_CreateTextureFromSurface(pair.direct.Target(), picture.surface);
        ASSERT_TRUE(sdlTexture && directTexture);
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(directTexture, SDL_BLENDMODE_BLEND);
        // Untinted, tinted, faded, both; corners between pixels and off every edge.
        const SDL_Color tint{channel(), channel(), channel(), channel()};
        const SDL_FRect box{across(random), across(random), static_cast<float>(picture.image.width),
                            static_cast<float>(picture.image.height)};
        SDL_SetTextureColorMod(sdlTexture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(sdlTexture, tint.a);
        SDL_RenderCopyF(pair.sdl.Target(), sdlTexture, nullptr, &box);
        ASSERT_TRUE(pair.geometry.Copy(directTexture, &picture.image, box, tint));
        SDL_RenderFlush(pair.sdl.Target());
        SDL_DestroyTexture(sdlTexture);
        SDL_DestroyTexture(directTexture);
    }
    const Difference d = pair.Finish();
    EXPECT_EQ(d.pixels, 0) << Describe(d);

    // A scaled copy is not one of ours: it is handed back, nothing drawn.
    CopiedPicture picture(random, 8, 8);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(pair.direct.Target(), picture.surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    EXPECT_FALSE(pair.geometry.Copy(texture, &picture.image, {0, 0, 16, 8}, {255, 255, 255, 255}));
    SDL_DestroyTexture(texture);
}

TEST(SoftwareGeometry, RandomTrianglesComeOutAsSdlDrawsThem) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        CanvasPair pair(random);
        ASSERT_TRUE(pair.geometry.Usable());
        std::uniform_int_distribution<int> shapeOf(0, 2), coin(0, 1);
        for (int call = 0; call < 60; ++call) {
            const bool textured = coin(random) == 1;
            const SDL_BlendMode mode = coin(random) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
            std::vector<SDL_Vertex> vertices = RandomCall(random, shapeOf(random), seed % 2 == 0);
            if (call % 17 == 16)
                vertices[0].tex_coord.x = 1.5f; // refused by SDL when textured
            std::vector<int> indices;
            if (call % 5 == 4) {
                // The same triangles through indices, the way the interface draws.
                for (int i = 0; i < static_cast<int>(vertices.size()); ++i)
                    indices.push_back(i);
            }
            pair.Draw(textured, mode, vertices, indices);
        }
        const Difference d = pair.Finish();
        EXPECT_EQ(d.pixels, 0) << Describe(d);
        EXPECT_GT(pair.geometry.OwnTriangles(), 60u);
    }
}

TEST(SoftwareGeometry, GameFramesComeOutAsSdlDrawsThem) {
    struct Case {
        int width, height;
    };
    for (const Case size : {Case{720, 1280}, Case{360, 640}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        PlayedGame game({size.width, size.height}, /*autoFinger=*/true);
        OffscreenCanvas sdl(size.width, size.height), direct(size.width, size.height);
        TextRenderer sdlText(sdl.Target(), TextRenderer::DefaultFontFile());
        TextRenderer directText(direct.Target(), TextRenderer::DefaultFontFile());
        Renderer bySdl(sdl.Target(), &sdlText), byUs(direct.Target(), &directText, direct.Surface());
        ASSERT_NE(byUs.Software(), nullptr);
        auto expectTheSame = [&](const std::string& moment) {
            bySdl.Draw(game.Scene());
            byUs.Draw(game.Scene());
            SDL_RenderFlush(sdl.Target());
            SDL_RenderFlush(direct.Target());
            const Difference d = Compare(sdl.Surface(), direct.Surface());
            EXPECT_EQ(d.pixels, 0) << moment << ": " << Describe(d);
        };
        // Play: the soil, the army, the top bar and its counters.
        for (int shot = 0; shot < 6; ++shot) {
            game.Run(50);
            expectTheSame("frame " + std::to_string((shot + 1) * 50));
        }
        EXPECT_GT(byUs.Software()->OwnTriangles(), 3 * byUs.Software()->HandedTriangles());
        // The level map over the level, then the won window counting up.
        game.Content().startScreen->Open();
        game.Run(1);
        expectTheSame("the level map");
        game.Content().startScreen->Close();
        game.Content().army.badGuys->ReturnAllPooled();
        for (int frames = 0; !game.Content().wonWindow->ActiveInHierarchy() && frames < 300; ++frames)
            game.Run(1);
        ASSERT_TRUE(game.Content().wonWindow->ActiveInHierarchy());
        game.Run(30);
        expectTheSame("the won window");
        // Three texts in each frame of play's top bar, four on the map, three in the won window.
        EXPECT_GE(byUs.Software()->OwnCopies(), 6u * 3u + 4u + 3u)
            << "the interface's texts were copied here";
    }
}
