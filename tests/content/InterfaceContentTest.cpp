// The interface's windows as the content builds them: a window's face is one shade from its top
// to its bottom (a lit band across a whole window reads as a seam through its contents), while
// buttons keep their lit upper part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/InterfaceContent.h"
#include "engine/render/Button.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/Texture.h"

namespace {

// The largest step between two texels down the picture's middle column, away from its rounded
// corners and rim.
int LargestStepDownTheMiddle(const engine::Texture& face) {
    const int x = face.width / 2;
    int largest = 0;
    for (int y = face.height / 10 + 1; y < face.height - face.height / 10; ++y) {
        const engine::Rgba32 a = face.GetPixel(x, y - 1), b = face.GetPixel(x, y);
        largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    return largest;
}

// The faces of a window's own node and of its "Panel" child, if it has one.
std::vector<const engine::ScreenElement*> WindowFaces(engine::SceneNode& window) {
    std::vector<const engine::ScreenElement*> faces;
    if (const auto* own = window.GetComponent<engine::ScreenElement>())
        faces.push_back(own);
    for (const auto& child : window.Children())
        if (child->Name() == "Panel")
            faces.push_back(child->GetComponent<engine::ScreenElement>());
    return faces;
}

} // namespace

TEST(InterfaceContent, WindowFacesAreOneShadeAndButtonsLitFromAbove) {
    std::unique_ptr<engine::SceneNode> canvas = InterfaceContent::MakeCanvas();
    const std::vector<std::pair<std::string, engine::SceneNode*>> windows = {
        {"level map", InterfaceContent::AddLevelMap(*canvas).window},
        {"pause window", InterfaceContent::AddPauseWindow(*canvas).window},
        {"won window", InterfaceContent::AddWonWindow(*canvas).window},
        {"lost window", InterfaceContent::AddLostWindow(*canvas).window},
        {"dialog", InterfaceContent::AddDialog(*canvas, "Death", "x", "y", {1, 1, 1, 1}).window},
    };
    for (const auto& [name, window] : windows) {
        const std::vector<const engine::ScreenElement*> faces = WindowFaces(*window);
        ASSERT_EQ(faces.size(), 1u) << name;
        ASSERT_TRUE(faces[0]->image) << name;
        EXPECT_LE(LargestStepDownTheMiddle(*faces[0]->image), 2) << name << ": a seam across its face";
    }
    const engine::Button* resume = InterfaceContent::AddLevelMap(*canvas).resume;
    const auto* button = resume->GetComponent<engine::ScreenElement>();
    ASSERT_TRUE(button->image);
    EXPECT_GE(LargestStepDownTheMiddle(*button->image), 20) << "a button's lit upper part";
}
