// Feeds arbitrary bytes to the progress-file reader, as a damaged or hostile "progress.data" would.
// Whatever the bytes are, reading them gives either a progress or a format error (no other
// exception, no crash, no sanitizer report); an accepted progress keeps to its bounds and writes
// back to a text that reads as the same progress.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "flow/PlayerProgress.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "progress_reader: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerProgress progress;
    try {
        progress = PlayerProgress::Parse(text);
    } catch (const PlayerProgress::FormatError&) {
        return 0;
    }
    if (progress.stars.size() > PlayerProgress::kMaxLevels ||
        progress.hintsSeen.size() > PlayerProgress::kMaxHints)
        Fail("accepted more than its bounds");
    for (int stars : progress.stars)
        if (stars < 0 || stars > PlayerProgress::kMaxStars)
            Fail("accepted stars out of range");
    if (!(PlayerProgress::Parse(progress.Write()) == progress))
        Fail("a written progress reads back as another");
    return 0;
}
