// Finding a font with Chinese characters without fontconfig.
#include <gtest/gtest.h>

#include <fstream>

#include "app/desktop/FontLocator.h"
#include "support/TemporaryDataFolder.h"

TEST(FontLocator, TakesTheFirstExistingCandidateThenSearchesFoldersByName) {
    TemporaryDataFolder folder;
    const auto nested = folder.Path() / "truetype" / "noto";
    std::filesystem::create_directories(nested);
    // The files hold one letter and no real font data, so a match here can rest on the path and
    // name alone.
    std::ofstream(folder.Path() / "DejaVuSans.ttf") << "x";
    std::ofstream(nested / "NotoSansCJK-Regular.ttc") << "x";
    std::ofstream(folder.Path() / "named.ttc") << "x";

    EXPECT_EQ(
        FontLocator::Find({folder.Path() / "missing.ttc", folder.Path() / "named.ttc"}, {folder.Path()}),
        folder.Path() / "named.ttc");
    // With no candidate present, the absent folder is passed over and the search goes two levels
    // down; the two fonts lying at the top are not taken.
    EXPECT_EQ(FontLocator::Find({folder.Path() / "missing.ttc"}, {folder.Path() / "absent", folder.Path()}),
              nested / "NotoSansCJK-Regular.ttc");
    EXPECT_TRUE(
        FontLocator::Find({folder.Path() / "missing.ttc"}, {folder.Path() / "truetype" / "none"}).empty());
}
