#include "feedback/PaletteTint.h"

#include <gtest/gtest.h>

#include <memory>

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
