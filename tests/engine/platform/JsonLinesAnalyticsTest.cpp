// Analytics: one valid JSON object per line in the data folder, and never a crash over a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/PersistentData.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder; removing it next clears what an earlier run with the same id may have left.
        folder = std::filesystem::temp_directory_path() / ("carve_analytics_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        PersistentData::SetPath(folder);
        Analytics::Set(nullptr);
    }
    void TearDown() override {
        // The path override goes before the folder is deleted, so later code is not left pointing
        // at a removed folder.
        PersistentData::SetPath({});
        Analytics::Set(nullptr);
        std::filesystem::remove_all(folder);
    }
    std::vector<std::string> Lines() const {
        // A missing file fails to open and yields an empty list, which is how a test sees that
        // nothing was written.
        std::ifstream in(folder / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder;
};

// Flattens each report into one string, such as "finish 4 lost 0", so order and arguments are
// checked in a single comparison.
struct RecordingAnalytics : IAnalytics {
    std::vector<std::string> calls;
    void LevelStart(const std::string& level) override { calls.push_back("start " + level); }
    void LevelFinish(const std::string& level, bool completed, int score) override {
        calls.push_back("finish " + level + (completed ? " won " : " lost ") + std::to_string(score));
    }
};

} // namespace

TEST_F(AnalyticsTest, DefaultClientAppendsOneJsonLinePerReport) {
    Analytics::Get().LevelStart(std::to_string(12));
    Analytics::Get().LevelFinish("12", true, 0);
    Analytics::Get().LevelFinish("13", false, 7);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           R"({"event":"level_start","level":"12"})",
                           R"({"event":"level_finish","level":"12","completed":true,"score":0})",
                           R"({"event":"level_finish","level":"13","completed":false,"score":7})",
                       }));
}

TEST(JsonLinesAnalytics, QuoteEscapesWhatJsonForbids) {
    struct Case {
        std::string in, out;
    };
    // The nul case passes its length, 9, because a plain literal would end at the nul. Bytes that
    // are not valid UTF-8 each become U+FFFD (EF BF BD): the lone C3 gives one and the space after
    // it survives, while the encoded surrogate ED A0 80 gives three. Valid multibyte text passes
    // through unescaped.
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"two\nlines\ttab", R"("two\nlines\ttab")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"关卡 3", "\"关卡 3\""},
        {"bad \xC3 byte \xFF", "\"bad \xEF\xBF\xBD byte \xEF\xBF\xBD\""},
        {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonLinesAnalytics::Quote(c.in), c.out) << c.in;
}

TEST_F(AnalyticsTest, AnUnwritableFileIsAWarningNotACrash) {
    LogCapture log;
    // A directory cannot be opened for writing whatever the user's permissions, so this fails even
    // when the tests run as root.
    std::filesystem::create_directories(folder / "analytics.jsonl"); // a folder where the file should be
    Analytics::Get().LevelStart("1");
    JsonLinesAnalytics nowhere("/nonexistent-dir/analytics.jsonl");
    nowhere.LevelFinish("1", true, 0);
    // Two clients have failed once each: the default one and the local one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // Once per client is enough: the reports that follow fail the same way, silently.
    for (int i = 0; i < 5; ++i) {
        Analytics::Get().LevelFinish("1", false, 0);
        nowhere.LevelStart("2");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AnalyticsTest, SetInstallsAClientAndNullRestoresTheDefault) {
    // The test keeps its own shared pointer so it can read the calls after handing the client
    // over.
    auto recording = std::make_shared<RecordingAnalytics>();
    Analytics::Set(recording);
    Analytics::Get().LevelStart("4");
    Analytics::Get().LevelFinish("4", false, 0);
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"start 4", "finish 4 lost 0"}));
    // An installed client replaces the default rather than running beside it, so no file appears.
    EXPECT_TRUE(Lines().empty());

    Analytics::Set(nullptr);
    Analytics::Get().LevelStart("5");
    // Exactly one line: the reports for level 4 were not held back and written later.
    EXPECT_EQ(Lines().size(), 1u);
}
