// The player's sound setting survives a restart; anything but a saved "muted" means sound on.
#include "app/desktop/SoundSetting.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TemporaryDataFolder.h"

TEST(SoundSetting, IsKeptInTheDataFolderAndDefaultsToOn) {
    TemporaryDataFolder folder;
    EXPECT_FALSE(SoundSetting::LoadMuted(folder.Path())) << "no file yet";
    ASSERT_TRUE(SoundSetting::SaveMuted(folder.Path(), true));
    EXPECT_TRUE(SoundSetting::LoadMuted(folder.Path()));
    ASSERT_TRUE(SoundSetting::SaveMuted(folder.Path(), false));
    EXPECT_FALSE(SoundSetting::LoadMuted(folder.Path()));
    std::ofstream(folder.Path() / SoundSetting::kFileName) << "\x01garbage";
    EXPECT_FALSE(SoundSetting::LoadMuted(folder.Path()));
    EXPECT_FALSE(SoundSetting::SaveMuted(folder.Path() / "no such folder", true));
}
