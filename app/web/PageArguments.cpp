/*
 * Reads the page's arguments into LaunchOptions in one pass from left to right. Each name is tried
 * first as a flag, then as an option whose value is the next argument, and the first problem ends
 * the pass with exit code 2 and a one-line message. Values are stored as they are read, so after a
 * refusal the options before it have already changed: look at the outcome before using them.
 */
#include "app/web/PageArguments.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

ParseOutcome Refused(const std::string& message) {
    return ParseOutcome{false, 2, message + "\n"};
}

// A whole number in [low, high], written in plain decimal digits only (no sign, no spaces).
template <typename Number> bool ReadWhole(const std::string& text, Number low, Number high, Number& out) {
    // from_chars alone would take a minus sign for a signed type and would stop quietly at the
    // first other character, so "12x" would pass as 12.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too big for its type comes back as an error, not wrapped: "4294967296" as a 32-bit
    // seed is refused, and `out` keeps its old value.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool TakesValue(const std::string& name) {
    return name == "--seed" || name == "--levels" || name == "--level" || name == "--mode" ||
           name == "--level-link";
}

// Reads the value of an option that takes one; returns what is wrong with it, or nothing.
std::string ReadValue(const std::string& name, const std::string& value, LaunchOptions& o) {
    const auto problem = [&](const std::string& what) { return name + ": " + value + " is not " + what; };
    if (name == "--seed") {
        o.seedGiven = true;
        return ReadWhole<std::uint32_t>(value, 0, std::numeric_limits<std::uint32_t>::max(), o.session.seed)
                   ? ""
                   : problem("a seed (a whole number 0 to 4294967295)");
    }
    if (name == "--levels")
        return ReadWhole(value, 1, std::numeric_limits<int>::max(), o.session.maxLevels)
                   ? ""
                   : problem("a positive number");
    if (name == "--level")
        return ReadWhole(value, 1, 1000000, o.session.startLevel) ? "" : problem("a level from 1 to 1000000");
    if (name == "--mode") {
        if (value != "game" && value != "advert")
            return problem("game or advert");
        o.session.mode = value == "advert" ? GameMode::Advert : GameMode::Game;
        return "";
    }
    // Only --level-link gets this far, because TakesValue lets no other name through. A name added
    // there needs its own branch above, or its value would land in the link.
    o.session.levelLink = value; // the game checks a link's contents itself, in its own words
    return "";
}

bool ReadFlag(const std::string& name, LaunchOptions& o) {
    if (name == "--auto-finger")
        return o.autoFinger = true;
    if (name == "--mute")
        return o.mute = true;
    if (name == "--editor")
        return o.session.editor = true;
    return false;
}

} // namespace

ParseOutcome PageArguments::Parse(const std::vector<std::string>& arguments, LaunchOptions& options) {
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Only names are remembered, not values, so "--level 3 --levels 3" passes while "--seed 7
        // --seed 8" is refused at the second --seed.
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return Refused(name + " is given twice");
        seen.push_back(name);
        if (ReadFlag(name, options))
            continue;
        if (!TakesValue(name))
            return Refused("unknown page argument: " + name);
        if (i + 1 == arguments.size())
            return Refused(name + " needs a value");
        // Stepping over the value here keeps it from being read as a name in the next round; the
        // check above makes sure it exists.
        const std::string problem = ReadValue(name, arguments[++i], options);
        if (!problem.empty())
            return Refused(problem);
    }
    return ParseOutcome{};
}

ParseOutcome PageArguments::Parse(int argc, const char* const* argv, LaunchOptions& options) {
    // With argc 0 there is no program name to skip, and both ends meet in an empty list.
    return Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options);
}
