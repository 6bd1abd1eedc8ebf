// Singletons work in the shipped game: the scene builder marks its scene as the one they live in.
#include <gtest/gtest.h>

#include "commons/miscellaneous/ASingleton.h"
#include "commons/miscellaneous/SingletonScene.h"
#include "support/GameWorld.h"

namespace singleton_scene_test {

class Service : public Thornvale::Commons::Miscellaneous::ASingleton<Service> {
    ENGINE_COMPONENT(Service)
};

} // namespace singleton_scene_test

namespace {

using singleton_scene_test::Service;
using Thornvale::Commons::Miscellaneous::SingletonScene;

TEST(SingletonSceneTest, BothGameModesRunTheirSingletonsInTheirOwnScene) {
    for (bool advert : {false, true}) {
        SCOPED_TRACE(advert ? "advert" : "levels");
        GameWorld world(false);
        world.Build(advert);
        world.Frames(2);
        ASSERT_EQ(SingletonScene::Get(), world.scene.get());
        Service* service = Service::Instance();
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(service->GetScene(), world.scene.get());
        EXPECT_EQ(Service::Instance(), service);
    }
    EXPECT_EQ(SingletonScene::Get(), nullptr) << "gone with the last game scene";
}

} // namespace
