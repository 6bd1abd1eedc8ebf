// The pictures a sprite tints must be grey on a clear ground: any colour of their own would shift
// a faction's colour, and an opaque ground would draw a square round every soldier.
#include "content/art/FieldArt.h"

#include <gtest/gtest.h>

TEST(FieldArt, TintedPicturesAreGreyOnAClearGround) {
    const std::pair<const char*, const std::shared_ptr<engine::Texture>*> pictures[] = {
        {"soldier", &FieldArt::Soldier()},
        {"splat", &FieldArt::Splat()},
        {"enemy", &FieldArt::EnemySoldier()},
        {"grass", &FieldArt::GrassTuft()},
    };
    for (const auto& [name, picture] : pictures) {
        SCOPED_TRACE(name);
        const engine::Texture& texture = **picture;
        int opaque = 0;
        for (int y = 0; y < texture.height; ++y) {
            for (int x = 0; x < texture.width; ++x) {
                const engine::Rgba32 c = texture.GetPixel(x, y);
                if (c.a == 0)
                    continue;
                ++opaque;
                ASSERT_TRUE(c.r == c.g && c.g == c.b) << "colour at " << x << ", " << y;
            }
        }
        EXPECT_EQ(texture.GetPixel(0, 0).a, 0) << "the corner is clear";
        EXPECT_GT(opaque, texture.width * texture.height / 10) << "the shape is there";
    }
}
