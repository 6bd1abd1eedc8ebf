/*
 * Turns any bytes into text that stays on one line of a terminal. PrintableText walks the string,
 * copies printable ASCII and whole valid UTF-8 sequences, and escapes the rest byte by byte, with
 * Utf8Length deciding what counts as valid.
 */
#include "content/loading/ContentError.h"

#include <cstdio>

namespace {

// Length of the UTF-8 sequence starting at `at`, or 0 when the bytes there are not one.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned int code = 0;
    // 0xc0 and 0xc1 could only begin overlong forms, and leads above 0xf4 lie past U+10FFFF, so
    // neither is accepted.
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2, code = lead & 0x1fu;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3, code = lead & 0x0fu;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, code = lead & 0x07u;
    else
        return 0;
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0u) != 0x80u)
            return 0;
        // Each following byte adds six bits: e6 8c 96 gives 6, then 0x18c, then 0x6316.
        code = (code << 6) | (byte(at + i) & 0x3fu);
    }
    // Refuses a character spelt with more bytes than it needs, such as e0 80 8a, which would
    // decode to a newline.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (overlong || surrogate || code > 0x10ffff)
        return 0;
    // C1 controls (U+0080 to U+009F) move a terminal as the C0 ones do.
    if (code < 0xa0)
        return 0;
    return length;
}

} // namespace

std::string ContentError::PrintableText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t length = Utf8Length(text, i)) {
                shown.append(text, i, length);
                i += length;
                continue;
            }
        }
        switch (c) {
        case '\n':
            shown += "\\n";
            break;
        case '\r':
            shown += "\\r";
            break;
        case '\t':
            shown += "\\t";
            break;
        default: {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
            shown += escape;
        }
        }
        // A bad sequence loses only this one byte, and the next is judged afresh, so valid text
        // after it survives.
        ++i;
    }
    return shown;
}
