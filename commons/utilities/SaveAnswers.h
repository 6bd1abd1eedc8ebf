#pragma once
// A save writer's record of how the writes of each file ended: per file, the last post that was
// written or failed and how. A file's later post carries the bytes of every earlier one that it
// replaced, so its answer is theirs too; one entry per file is all that is kept.
#include <filesystem>
#include <map>
#include <optional>

#include "commons/utilities/SaveWriter.h"

namespace Thornvale::Commons::Utilities {

class SaveAnswers {
public:
    // Post `ticket` of `path` ended so; posts of a file end in the order they were made.
    void Record(const std::filesystem::path& path, SaveWriter::Ticket ticket, SaveWriter::Outcome outcome);
    // The answer to post `ticket` of `path`, once a post at least as new has ended.
    std::optional<SaveWriter::Outcome> Answer(const std::filesystem::path& path,
                                              SaveWriter::Ticket ticket) const;

private:
    struct Ended {
        SaveWriter::Ticket ticket = 0;
        SaveWriter::Outcome outcome;
    };
    std::map<std::filesystem::path, Ended> _ended;
};

} // namespace Thornvale::Commons::Utilities
