// Buttons: a press inside the rectangle of the button on top clicks it once.
#include <gtest/gtest.h>

#include "engine/render/Button.h"
#include "engine/render/ScreenElement.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Presses pixels in a small scene and counts the clicks that follow. MakeButton hangs a
// ScreenElement and a Button on a new node, with a handler that raises the caller's counter; the
// tests then call Button::PressAt and compare its result with that counter. The last test checks
// the rectangle arithmetic of ScreenElement alone.
class ButtonTest : public ::testing::Test {
protected:
    Button* MakeButton(const char* name, Vec3 pixel, Vec2 size, int* clicks) {
        SceneNode* node = scene.CreateNode(name);
        node->SetPosition(pixel);
        node->AddComponent<ScreenElement>()->size = size;
        auto* button = node->AddComponent<Button>();
        // The counter's address is both the handler's key and what the lambda increments, so the
        // counter must outlive every click.
        button->OnClick.Add(clicks, [clicks] { ++*clicks; });
        return button;
    }

    Scene scene;
    int backClicks = 0, frontClicks = 0;
};

} // namespace

TEST_F(ButtonTest, PressInsideClicksOnceAndOutsideNot) {
    Button* button = MakeButton("play", {360, 200, 0}, {200, 80}, &backClicks);
    // The node is the rectangle's centre here: x runs from 260 to 460 and y from 160 to 240, so x
    // = 465 below misses.
    EXPECT_TRUE(Button::PressAt(scene, {455, 235})); // near the top-right corner
    EXPECT_EQ(backClicks, 1);
    EXPECT_FALSE(Button::PressAt(scene, {465, 200}));
    EXPECT_EQ(backClicks, 1);

    button->interactable = false;
    EXPECT_FALSE(Button::PressAt(scene, {360, 200}));
    button->Click();
    button->interactable = true;
    // Interactable is true again by now, so the inactive node alone has to stop this Click.
    button->Node().SetActive(false);
    button->Click();
    EXPECT_EQ(backClicks, 1);
}

TEST_F(ButtonTest, OverlappingButtonsClickOnlyTheOneOnTop) {
    MakeButton("back", {360, 640, 0}, {400, 400}, &backClicks);
    MakeButton("front", {360, 640, 0}, {100, 100}, &frontClicks);
    EXPECT_TRUE(Button::PressAt(scene, {360, 640}));
    // The front button spans x 310 to 410 and the back one 160 to 560, so 200 reaches only the
    // back.
    EXPECT_TRUE(Button::PressAt(scene, {200, 640}));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(ButtonTest, AModalWindowTakesEveryPressWhileItIsShown) {
    MakeButton("under", {360, 640, 0}, {400, 400}, &backClicks);
    SceneNode* window = scene.CreateNode("window");
    Button* inside = MakeButton("inside", {360, 300, 0}, {100, 100}, &frontClicks);
    inside->Node().SetParent(window);
    scene.SetModal(window);
    EXPECT_FALSE(Button::PressAt(scene, {360, 640})) << "the button under the window is out of reach";
    EXPECT_TRUE(Button::PressAt(scene, {360, 300}));
    window->SetActive(false);
    EXPECT_TRUE(Button::PressAt(scene, {360, 640})) << "a hidden window holds nothing back";
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 1);
}

TEST(ScreenElement, RectFollowsPivotAndScale) {
    SceneNode node("panel");
    node.SetPosition({100, 50, 0});
    node.SetLocalScale({2, -1, 1});
    auto* element = node.AddComponent<ScreenElement>();
    element->size = {10, 20};
    element->pivot = {0, 1}; // top-left corner at the node
    // The size becomes 20 x 20, as a negative scale counts by its magnitude; pivot y = 1 then puts
    // the rectangle below the node, from 50 down to 30.
    const PixelRect r = element->Rect();
    EXPECT_EQ(r.min, (Vec2{100, 30}));
    EXPECT_EQ(r.max, (Vec2{120, 50}));
}
