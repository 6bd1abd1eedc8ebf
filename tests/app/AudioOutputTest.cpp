// Without a sound device the game says so in one line and keeps the sound libraries' own
// complaints off stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/desktop/AudioOutput.h"
#include "support/LogCapture.h"

TEST(AudioOutput, WithoutASoundDeviceOneLineSaysTheGameRunsMuted) {
    // A driver that finds no card on a machine without sound (CI's); where there is a card the
    // device opens and there is nothing to check.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    LogCapture log;
    testing::internal::CaptureStderr();
    bool opened = false;
    {
        AudioOutput output;
        opened = output.Open();
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    if (opened)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(printed, "") << "nothing from the sound libraries reaches stderr";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text.rfind("No sound device: the game runs muted", 0), 0u) << log.lines[0].text;
}
