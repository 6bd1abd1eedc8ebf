// The page's own reader of its command line: it must read every argument list the page's script
// builds exactly as the desktop's command line does, and refuse what that refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/CommandLine.h"
#include "app/web/PageArguments.h"

namespace {

using Arguments = std::vector<std::string>;

// Compares field by field, so an option the page learns to read needs its own line here, or a
// difference from the desktop would go unnoticed.
void ExpectSameOptions(const LaunchOptions& page, const LaunchOptions& desktop) {
    EXPECT_EQ(page.autoFinger, desktop.autoFinger);
    EXPECT_EQ(page.mute, desktop.mute);
    EXPECT_EQ(page.seedGiven, desktop.seedGiven);
    EXPECT_EQ(page.session.seed, desktop.session.seed);
    EXPECT_EQ(page.session.maxLevels, desktop.session.maxLevels);
    EXPECT_EQ(page.session.startLevel, desktop.session.startLevel);
    EXPECT_EQ(page.session.mode, desktop.session.mode);
    EXPECT_EQ(page.session.levelLink, desktop.session.levelLink);
    EXPECT_EQ(page.session.editor, desktop.session.editor);
}

// Labels a failing case in the trace. An empty argument shows only as an extra space.
std::string Shown(const Arguments& arguments) {
    std::string text;
    for (const std::string& argument : arguments)
        text += argument + " ";
    return text;
}

} // namespace

TEST(PageArguments, ReadsWhatThePageSendsAsTheCommandLineDoes) {
    // The numbers sit on the edges of what is accepted: 4294967295 is the largest 32-bit unsigned
    // seed, and level 1000000 is one below a refused case in the next test. Seed 0 must still
    // count as given, which seedGiven tells apart from no seed at all, and the empty list compares
    // the defaults.
    const std::vector<Arguments> accepted = {
        {},
        {"--auto-finger", "--mute", "--editor"},
        {"--levels", "2", "--seed", "7", "--mode", "advert"},
        {"--mode", "game", "--level", "1000000"},
        {"--seed", "0"},
        {"--seed", "4294967295", "--levels", "100000"},
        {"--level-link", "AQID-_=", "--editor", "--level", "3"},
    };
    for (const Arguments& arguments : accepted) {
        SCOPED_TRACE(Shown(arguments));
        // Fresh options for each list keep a value set by one case from hiding a missing one in
        // the next.
        LaunchOptions page, desktop;
        const ParseOutcome pageOutcome = PageArguments::Parse(arguments, page);
        const ParseOutcome desktopOutcome = CommandLine::Parse(arguments, desktop);
        // Both readers must accept the list before their options are compared. A failed ASSERT
        // ends the whole test, so later lists are not tried.
        ASSERT_TRUE(desktopOutcome.run) << desktopOutcome.message;
        ASSERT_TRUE(pageOutcome.run) << pageOutcome.message;
        ExpectSameOptions(page, desktop);
    }
}

TEST(PageArguments, RefusesWhatTheCommandLineRefuses) {
    // Covers values just past a limit (seed 4294967296, level 1000001, zero levels), malformed
    // numbers, a repeated option, a mode in the wrong case or empty, options without their value,
    // and unknown words, one of them after a valid flag.
    const std::vector<Arguments> refused = {
        {"--seed", "abc"},        {"--seed", "-1"},
        {"--seed", "4294967296"}, {"--seed", "1", "--seed", "2"},
        {"--levels", "0"},        {"--levels", "-1"},
        {"--levels", "1e3"},      {"--level", "0"},
        {"--level", "1000001"},   {"--mode", "Advert"},
        {"--mode", ""},           {"--seed"},
        {"--level-link"},         {"stray"},
        {"--mute", "--bogus"},
    };
    for (const Arguments& arguments : refused) {
        SCOPED_TRACE(Shown(arguments));
        LaunchOptions page, desktop;
        const ParseOutcome pageOutcome = PageArguments::Parse(arguments, page);
        // Asks the desktop reader as well, so the table cannot drift into cases that only the page
        // refuses.
        EXPECT_FALSE(CommandLine::Parse(arguments, desktop).run)
            << "the table's case is one the command line refuses";
        EXPECT_FALSE(pageOutcome.run);
        // A refusal must carry a non-zero exit code and a message, not just a false run flag.
        EXPECT_NE(pageOutcome.exitCode, 0);
        EXPECT_FALSE(pageOutcome.message.empty());
    }
}

// A link's parameters cannot move the page's save folder or make it run without its canvas: the
// page reads nothing but the options its script sends, in the form it sends them.
TEST(PageArguments, RefusesWhatThePageNeverSends) {
    // The desktop reader is not consulted here, since the page may be stricter: a leading space or
    // plus sign in a number is enough for refusal.
    const std::vector<Arguments> desktopOnly = {
        {"--data", "/elsewhere"}, {"--headless"},   {"--width", "360"}, {"--screenshot", "a.png"},
        {"--content", "/"},       {"--seed", " 7"}, {"--levels", "+3"}};
    for (const Arguments& arguments : desktopOnly) {
        SCOPED_TRACE(Shown(arguments));
        LaunchOptions page;
        EXPECT_FALSE(PageArguments::Parse(arguments, page).run);
        // Even a refused list must leave these two at their defaults, so that --data and
        // --headless have no effect on the options passed in.
        EXPECT_TRUE(page.session.dataFolder.empty());
        EXPECT_FALSE(page.headless);
    }
}
