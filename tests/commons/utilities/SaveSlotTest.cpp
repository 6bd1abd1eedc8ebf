// A component's save file through the writer the platform chose: posts answered on a later
// poll, writes that wait and throw, and the folder's write listener told of completed saves only.
#include "commons/utilities/SaveSlot.h"

#include <gtest/gtest.h>

#include <system_error>

#include "commons/utilities/BackgroundSaveWriter.h"
#include "commons/utilities/ImmediateSaveWriter.h"
#include "commons/utilities/ScopedSaveWriter.h"
#include "commons/utilities/SerializationUtility.h"
#include "support/ScriptedWrites.h"
#include "support/TemporaryDataFolder.h"

using namespace Thornvale::Commons::Utilities;

namespace {

class SaveSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener holds this fixture's address, so TearDown has to clear it: one left set
        // would append to a destroyed `heard` when a later test saves.
        engine::PersistentData::SetWriteListener([this](const std::string& name) { heard.push_back(name); });
    }
    void TearDown() override { engine::PersistentData::SetWriteListener({}); }

    TemporaryDataFolder folder;
    ScriptedWrites writes;
    std::vector<std::string> heard;
};

} // namespace

TEST_F(SaveSlotTest, APostIsAnsweredOnThePollAfterItsWriteAndOnlyOnce) {
    writes.Fail(folder.File("bad.data"));
    ScopedSaveWriter saves(
        std::make_shared<BackgroundSaveWriter>(writes.Function(&SerializationUtility::WriteFileAtomically)));
    SaveSlot good("good.data"), bad("bad.data");
    // Set before the posts, because the background writer may pick up the first one at once and
    // finish it before the checks below.
    writes.HoldNext();
    good.Post({1});
    bad.Post({2});
    // From here the first save is started but unfinished, however the threads are scheduled.
    writes.WaitUntilHeld();
    EXPECT_EQ(good.Poll(), std::nullopt);
    EXPECT_TRUE(good.Waiting());
    EXPECT_TRUE(heard.empty()) << "nothing is on disk yet";

    writes.Release();
    // Both writes are finished after this, so the polls below find their answers without a race.
    // An empty answer means either still waiting or saved; Waiting() tells the two apart.
    saves.Writer().Drain();
    EXPECT_EQ(good.Poll(), std::nullopt);
    EXPECT_FALSE(good.Waiting());
    EXPECT_EQ(heard, std::vector<std::string>{"good.data"});
    const std::optional<std::string> failure = bad.Poll();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("No space left on device"), std::string::npos) << *failure;
    EXPECT_EQ(bad.Poll(), std::nullopt) << "told once";
    EXPECT_EQ(heard, std::vector<std::string>{"good.data"}) << "a failed save is not announced";
}

// A write that waits: on disk when it returns, or the safe write's exception, with either writer.
TEST_F(SaveSlotTest, WriteNowReturnsWithTheFileOnDiskOrThrowsWhatTheWriteThrew) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background writer" : "immediate writer");
        // The two branches are shared_ptr types without a common one, so the first is converted to
        // the base type explicitly.
        ScopedSaveWriter saves(background
                                   ? std::shared_ptr<SaveWriter>(std::make_shared<BackgroundSaveWriter>())
                                   : std::make_shared<ImmediateSaveWriter>());
        SaveSlot slot("slot.data");
        // With the background writer this post may still be unfinished when WriteNow starts;
        // reading 2 afterwards shows that the older bytes do not land last.
        slot.Post({1});
        slot.WriteNow({2});
        EXPECT_EQ(folder.Read("slot.data"), std::vector<std::uint8_t>{2});
        EXPECT_FALSE(slot.Waiting()) << "the write answers for the post before it";

        std::filesystem::create_directory(folder.File("slot.data.tmp")); // the temporary file cannot be made
        EXPECT_THROW(slot.WriteNow({3}), std::system_error);
        EXPECT_EQ(folder.Read("slot.data"), std::vector<std::uint8_t>{2});
        // Both rounds share the folder: left in place, this obstacle would make the second round's
        // writes of 1 and 2 fail as well.
        std::filesystem::remove(folder.File("slot.data.tmp"));
    }
}
