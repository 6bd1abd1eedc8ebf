#pragma once
// The one way the content loader reads its files, so a build that packs the content folder (the
// browser's) or a test that holds files in memory can hand them over without a file system.
#include <optional>
#include <string>

class ContentFiles {
public:
    virtual ~ContentFiles() = default;
    // The whole text of the file `name` ("levels.json"), or nothing when it cannot be read.
    virtual std::optional<std::string> Read(const std::string& name) const = 0;
    // Where the files come from, for messages.
    virtual std::string Describe() const = 0;
    // Why `name` cannot be read, as the end of "Bad content: <name>: ...".
    virtual std::string WhyUnreadable(const std::string& name) const {
        (void)name;
        return "cannot be read from " + Describe();
    }
};
