/*
 * Checks how the data folder is chosen: an explicit path wins, then an absolute XDG_DATA_HOME,
 * then .local/share under HOME, and the chosen folder exists once the path has been asked for. The
 * tests change process-wide state, the environment and the path override, so scoped guards put the
 * variables back and each test clears the override itself.
 */
#include "engine/platform/PersistentData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/TemporaryDataFolder.h"

namespace {

// Sets or clears an environment variable for the life of the guard.
class ScopedEnvironment {
public:
    // Only the pointer to the name is kept, so the name must outlive the guard; the callers pass
    // literals. The old value is copied because setenv may invalidate what getenv returned. An
    // empty optional unsets the variable, while an empty string sets it to empty, and the cases
    // below need both.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

} // namespace

TEST(PersistentData, DefaultFollowsTheDataFolderConventionAndIsCreated) {
    TemporaryDataFolder scratch; // only for a place to point the variables at
    // An override would hide the environment, so it is cleared before the variables are tried.
    engine::PersistentData::SetPath({});
    std::string root = scratch.Path().string();
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"data home set", root + "/xdg", scratch.Path() / "xdg" / "carving-army"},
        {"data home unset", std::nullopt, scratch.Path() / "home" / ".local" / "share" / "carving-army"},
        {"data home empty", "", scratch.Path() / "home" / ".local" / "share" / "carving-army"},
        {"data home relative", "relative/data",
         scratch.Path() / "home" / ".local" / "share" / "carving-army"},
    };
    ScopedEnvironment home("HOME", root + "/home");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroyed at the end of each pass, so no case sees the value of the one before.
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        // Asked before the directory check, since the folder need not exist until the path is
        // requested.
        EXPECT_EQ(engine::PersistentData::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST(PersistentData, SetPathOverridesUntilCleared) {
    TemporaryDataFolder scratch;
    ScopedEnvironment xdg("XDG_DATA_HOME", scratch.Path().string() + "/xdg");
    std::filesystem::path chosen = scratch.Path() / "a" / "b";
    engine::PersistentData::SetPath(chosen);
    EXPECT_EQ(engine::PersistentData::Path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    engine::PersistentData::SetPath({});
    EXPECT_EQ(engine::PersistentData::Path(), scratch.Path() / "xdg" / "carving-army");
}
