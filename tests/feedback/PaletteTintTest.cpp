#include "feedback/PaletteTint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/MeshDisplay.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

namespace {

PaletteBand BandWithSoil(engine::Rgba soil) {
    PaletteBand band;
    band.soil = soil;
    return band;
}

} // namespace

// A tint remembers the displays it found; a copy made from a template that was coloured before
// must colour its own displays, not the template's, and a display the node gains later is coloured
// too.
TEST(PaletteTint, ColoursTheDisplaysOfItsOwnNodeAfterCopiesAndAdditions) {
    const PaletteBand red = BandWithSoil({1, 0, 0, 1});
    const PaletteBand blue = BandWithSoil({0, 0, 1, 1});
    const PaletteBand green = BandWithSoil({0, 1, 0, 1});
    engine::SceneNode block("Block");
    auto* tint = block.AddComponent<PaletteTint>();
    auto* templateSprite = block.AddComponent<engine::SpriteDisplay>();
    tint->Apply(red);
    ASSERT_EQ(templateSprite->color, red.soil);

    engine::Scene scene;
    engine::SceneNode* copy = scene.Instantiate(block);
    copy->GetComponent<PaletteTint>()->Apply(blue);
    EXPECT_EQ(copy->GetComponent<engine::SpriteDisplay>()->color, blue.soil);
    EXPECT_EQ(templateSprite->color, red.soil) << "the template keeps its own colour";

    auto* mesh = copy->AddComponent<engine::MeshDisplay>();
    copy->GetComponent<PaletteTint>()->Apply(green);
    EXPECT_EQ(mesh->color, green.soil);
    EXPECT_EQ(copy->GetComponent<engine::SpriteDisplay>()->color, green.soil);
}

// A recolour walks the tints that entered a scene: copies join when they enter, templates never
// do, and a tint leaves when it is freed, so no recolour reaches one that is gone.
TEST(PaletteTint, TheTintsOfRunningScenesAreKnownUntilTheyAreFreed) {
    auto entered = [](const PaletteTint* tint) {
        const std::vector<PaletteTint*>& all = PaletteTint::Entered();
        return std::find(all.begin(), all.end(), tint) != all.end();
    };
    const std::size_t before = PaletteTint::Entered().size();
    engine::SceneNode block("Block");
    const auto* templateTint = block.AddComponent<PaletteTint>();
    {
        engine::Scene scene;
        const auto* first = scene.Instantiate(block)->GetComponent<PaletteTint>();
        const auto* second = scene.Instantiate(block)->GetComponent<PaletteTint>();
        EXPECT_TRUE(entered(first));
        EXPECT_TRUE(entered(second));
        EXPECT_FALSE(entered(templateTint));
        EXPECT_EQ(PaletteTint::Entered().size(), before + 2);
    }
    EXPECT_EQ(PaletteTint::Entered().size(), before);
}
