/*
 * Turns each level report into one JSON object and appends it as a line to a file. LevelStart and
 * LevelFinish assemble the text by hand and pass the level through Quote, which escapes ASCII and
 * replaces malformed UTF-8. WriteLine then opens, writes and closes the file for that single
 * report, remembering only whether it has already warned of a failure.
 */
#include "engine/platform/JsonLinesAnalytics.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/PersistentData.h"

namespace engine {

namespace {

constexpr const char* kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below: a sequence cut off by the end of the text counts as
    // malformed.
    if (i + length > text.size())
        return 0;
    // The second byte carries the lead's special limits, so E0 80 80 fails here because 80 is
    // below A0.
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

void AppendEscapedAscii(std::string& out, char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
        out += buffer;
    } else {
        out += c;
    }
}

} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : _file(std::move(file)) {}

std::filesystem::path JsonLinesAnalytics::File() const {
    // Without an explicit file the path is worked out anew on every call.
    return _file.empty() ? PersistentData::Path() / kFileName : _file;
}

std::string JsonLinesAnalytics::Quote(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            AppendEscapedAscii(out, text[i]);
            ++i;
        } else if (std::size_t length = Utf8SequenceLength(text, i)) {
            out.append(text, i, length);
            i += length;
        } else {
            // Skips just the bad byte, so the text after it survives: E2 41 gives the replacement
            // character, then 'A'.
            out += kReplacementCharacter;
            ++i;
        }
    }
    out += '"';
    return out;
}

void JsonLinesAnalytics::LevelStart(const std::string& level) {
    WriteLine("{\"event\":\"level_start\",\"level\":" + Quote(level) + "}");
}

void JsonLinesAnalytics::LevelFinish(const std::string& level, bool completed, int score) {
    WriteLine("{\"event\":\"level_finish\",\"level\":" + Quote(level) + ",\"completed\":" +
              (completed ? "true" : "false") + ",\"score\":" + std::to_string(score) + "}");
}

void JsonLinesAnalytics::WriteLine(const std::string& json) {
    const std::filesystem::path file = File();
    // Append mode keeps earlier reports; binary mode keeps the line end a bare '\n' on every
    // platform.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out)
        out << json << '\n';
    // Closing flushes the buffer, so a write that fails only at this point still shows in the
    // check below, as does a failed open.
    out.close();
    // Once per client: a folder that cannot be written stays so, and a warning per report would
    // bury the log.
    if (!out && !_warned) {
        _warned = true;
        Log::Warning("Analytics: cannot write a report to " + file.string() +
                     " (further failures are not logged)");
    }
}

} // namespace engine
