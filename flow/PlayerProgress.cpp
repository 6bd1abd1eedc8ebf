/*
 * Turns the progress into lines of text and back, and keeps the best stars by level. Parse cuts
 * the text into lines, splits them with Words and checks the values with Number or ValidHintName;
 * whatever does not fit ends in Refuse, which throws, so a half-read progress is not returned. The
 * form of a line lives in both Write and Parse, and the two have to change together.
 */
#include "flow/PlayerProgress.h"

#include <algorithm>
#include <charconv>

namespace {

// Runs of spaces count as one separator and leave no empty words; a blank line gives an empty
// list. The words are views into the caller's text and are valid only as long as that text is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ')
            ++end;
        if (end > at)
            words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// A word of the file as a message shows it: quoted, with bytes that are not printable as "?" (a
// message is a C string, and a damaged file may hold anything).
std::string Quoted(std::string_view word) {
    std::string text = "\"";
    // Shows at most 40 characters, so a damaged file with one huge word still gives a short
    // message.
    for (char c : word.substr(0, 40))
        text += (c >= ' ' && c <= '~') ? c : '?';
    return text + (word.size() > 40 ? "...\"" : "\"");
}

[[noreturn]] void Refuse(int lineNumber, const std::string& what) {
    throw PlayerProgress::FormatError("line " + std::to_string(lineNumber) + ": " + what);
}

int Number(std::string_view word, int lo, int hi, int lineNumber) {
    int value = 0;
    // from_chars stops at the first character that does not belong to the number: "3x" parses as 3
    // but leaves `end` before the word's end, so it is refused. A leading "+" and a value too big
    // for an int come back as errors.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < lo || value > hi)
        Refuse(lineNumber,
               Quoted(word) + " is not a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return value;
}

bool ValidHintName(std::string_view name) {
    // all_of is true for an empty range, so the empty name needs its own test.
    return !name.empty() && name.size() <= PlayerProgress::kMaxHintName &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

} // namespace

int PlayerProgress::StarsOf(int level) const {
    // The test for below 1 comes before the cast, which would turn a negative level into a huge
    // unsigned number.
    if (level < 1 || static_cast<std::size_t>(level) > stars.size())
        return 0;
    return stars[static_cast<std::size_t>(level) - 1];
}

bool PlayerProgress::RecordStars(int level, int earned) {
    if (level < 1 || static_cast<std::size_t>(level) > kMaxLevels)
        return false;
    earned = std::clamp(earned, 0, kMaxStars);
    // An equal result is no improvement. Zero stars also stop here, so a level without stars does
    // not lengthen the list.
    if (earned <= StarsOf(level))
        return false;
    // Skipped levels are filled with 0: with {3} stored, 2 stars on level 4 give {3, 0, 0, 2}.
    if (stars.size() < static_cast<std::size_t>(level))
        stars.resize(static_cast<std::size_t>(level), 0);
    stars[static_cast<std::size_t>(level) - 1] = earned;
    return true;
}

// With no stars or hints the bare word is still written, and Parse reads it back as an empty list.
// The set keeps the hints sorted, so equal progress gives equal text.
std::string PlayerProgress::Write() const {
    std::string text = std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
    text += "stars";
    for (int s : stars)
        text += " " + std::to_string(s);
    text += "\nsound " + std::to_string(settings.sound ? 1 : 0);
    text += "\nmusic " + std::to_string(settings.music ? 1 : 0);
    text += "\nvibration " + std::to_string(settings.vibration ? 1 : 0);
    text += "\nhints";
    for (const std::string& hint : hintsSeen)
        text += " " + hint;
    text += "\n";
    return text;
}

PlayerProgress PlayerProgress::Parse(std::string_view text) {
    PlayerProgress progress;
    // The kinds met so far. Without it a second "stars" line would append to the first and shift
    // its levels.
    std::set<std::string_view> kinds;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Steps over the newline. After a last line without one this lands past the text's size,
        // which ends the loop.
        at = end + 1;
        ++lineNumber;
        // Accepts Windows line ends; a "\r" left in place would stick to the last word and make
        // Number refuse it.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        if (lineNumber == 1) {
            // The count is tested first, so words[0] to words[2] exist when they are read.
            if (words.size() != 3 || std::string(words[0]) + " " + std::string(words[1]) != kHeader)
                Refuse(1, "not a progress file");
            // The wide range lets a version such as 2 pass Number and get the message about
            // versions instead.
            if (Number(words[2], 1, 1 << 20, 1) != kVersion)
                Refuse(1, "version " + Quoted(words[2]) + " is not one this game reads");
            continue;
        }
        if (words.empty())
            continue;
        const std::string_view kind = words[0];
        if (!kinds.insert(kind).second)
            Refuse(lineNumber, "a second " + Quoted(kind) + " line");
        if (kind == "stars") {
            // Blank lines were skipped above, so there is at least the kind word and the
            // subtraction cannot wrap.
            if (words.size() - 1 > kMaxLevels)
                Refuse(lineNumber, "more levels than any player wins");
            for (std::size_t i = 1; i < words.size(); ++i)
                progress.stars.push_back(Number(words[i], 0, kMaxStars, lineNumber));
        } else if (kind == "sound" || kind == "music" || kind == "vibration") {
            if (words.size() != 2)
                Refuse(lineNumber, Quoted(kind) + " takes one value");
            const bool on = Number(words[1], 0, 1, lineNumber) == 1;
            (kind == "sound"   ? progress.settings.sound
             : kind == "music" ? progress.settings.music
                               : progress.settings.vibration) = on;
        } else if (kind == "hints") {
            if (words.size() - 1 > kMaxHints)
                Refuse(lineNumber, "more hints than the game has");
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (!ValidHintName(words[i]))
                    Refuse(lineNumber, Quoted(words[i]) + " is not a hint's name");
                progress.hintsSeen.insert(std::string(words[i]));
            }
        } else {
            Refuse(lineNumber, "unknown line " + Quoted(kind));
        }
    }
    // Empty text does not enter the loop and would otherwise pass as a progress full of defaults.
    if (lineNumber == 0)
        Refuse(1, "the file is empty");
    return progress;
}
