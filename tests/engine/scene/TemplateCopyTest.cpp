// Copies of templates: designer values copied, inner references re-pointed, outer ones kept.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// An Object that is neither node nor component and so no part of the template's tree; a copy
// shares it by pointer.
struct SharedAsset : Object {
    int value = 7;
};

// Zone and Display refer to each other, so one of them has to be declared ahead.
class Display;

class Zone : public Component {
    ENGINE_COMPONENT(Zone)
public:
    int enemies = 3;                 // designer value
    Ref<Display> display;            // points inside the template
    Ref<SceneNode> outside;          // points to a scene object outside the template
    SharedAsset* asset = nullptr;    // shared asset: kept
    int createdWithDisplayFound = 0; // set by OnCreate: the copy's inner refs are ready by then

protected:
    void OnCreate() override;
};

class Display : public Component {
    ENGINE_COMPONENT(Display)
public:
    Ref<Zone> zone;
    std::vector<Ref<SceneNode>> marks;
};

// Defined after Display because it needs the complete type. The result is 1 only if the reference
// already leads below this component's own node; one still aimed at the template would give 0.
void Zone::OnCreate() {
    createdWithDisplayFound = display && display->NodePtr()->IsDescendantOf(NodePtr());
}

TEST(TemplateCopy, InnerReferencesPointIntoTheCopyAndOuterOnesAreKept) {
    Scene scene;
    SharedAsset asset;
    SceneNode* outsider = scene.CreateNode("outsider");

    // The template never enters the scene, which is why its own OnCreate does not run.
    auto tpl = std::make_unique<SceneNode>("ZoneTemplate");
    auto* zone = tpl->AddComponent<Zone>();
    SceneNode* ui = tpl->CreateChild("UI");
    SceneNode* mark = ui->CreateChild("Mark");
    auto* display = ui->AddComponent<Display>();
    zone->enemies = 12;
    zone->display = display;
    zone->outside = outsider;
    zone->asset = &asset;
    display->zone = zone;
    // One inner and one outer reference in the same vector: each element has to be decided on its
    // own.
    display->marks = {mark, outsider};
    tpl->SetLocalPosition({1, 2, 3});

    // Given a component, Instantiate copies the whole node tree around it and returns the matching
    // component of the copy.
    Zone* a = scene.Instantiate(*zone);
    // The second copy shows that inner references lead to a copy's own Display and not to a shared
    // one.
    Zone* b = scene.Instantiate(*zone);

    ASSERT_NE(a, zone);
    EXPECT_EQ(a->enemies, 12);
    EXPECT_EQ(a->asset, &asset);
    EXPECT_EQ(a->outside.Get(), outsider);
    ASSERT_TRUE(a->display);
    EXPECT_NE(a->display.Get(), display);
    EXPECT_NE(a->display.Get(), b->display.Get());
    EXPECT_EQ(a->display->zone.Get(), a);
    EXPECT_EQ(a->display->marks[0]->Name(), "Mark");
    EXPECT_TRUE(a->display->marks[0]->IsDescendantOf(a->NodePtr()));
    EXPECT_EQ(a->display->marks[1].Get(), outsider);
    EXPECT_EQ(a->createdWithDisplayFound, 1);
    EXPECT_EQ(a->Node().Position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(zone->createdWithDisplayFound, 0) << "template components get no hooks";
}

TEST(TemplateCopy, ReferenceToADestroyedObjectReadsNull) {
    Scene scene;
    SceneNode* target = scene.CreateNode("target");
    Ref<SceneNode> ref = target;
    EXPECT_TRUE(ref);
    scene.Destroy(target);
    // No Tick lies between Destroy and this check: the reference reads null at once.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(TemplateCopy, CopyKeepsActiveFlagsAndTransforms) {
    Scene scene;
    auto tpl = std::make_unique<SceneNode>("T");
    SceneNode* child = tpl->CreateChild("C");
    child->SetActive(false);
    child->SetLocalPosition({0, 1, 0});
    tpl->SetLocalRotation(Quat::Euler(0, 0, 90));
    SceneNode* copy = scene.Instantiate(*tpl);
    SceneNode* copiedChild = copy->FindChild("C");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_FALSE(copiedChild->ActiveSelf());
    EXPECT_FALSE(copiedChild->ActiveInHierarchy());
    Vec3 p = copiedChild->Position();
    // The parent's quarter turn about z carries the child's local (0, 1, 0) to (-1, 0, 0).
    EXPECT_NEAR(p.x, -1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
}

} // namespace
