/*
 * Packs a hand-made level into a short text and unpacks it again. Encode runs the level through
 * Writer into bytes, appends a checksum and spells the result in a URL-safe base64. Decode undoes
 * those steps in reverse, testing the checksum before it trusts any field, and judges only the
 * form of the data. Open adds the rules of play by handing the decoded level to ContentLoader as
 * JSON, and throws Refused for either kind of failure. The bytes carry no field names, so the
 * writing and reading functions must agree on order and scale.
 */
#include "content/loading/LevelLink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "content/loading/ContentError.h"
#include "content/loading/ContentLoader.h"

namespace {

// Both scales are part of the link format: changing one would resize or turn every level in links
// already made.
constexpr float kLengthScale = 100.0f; // hundredths of a unit
constexpr float kAngleScale = 10.0f;   // tenths of a degree
constexpr std::uint8_t kZone = 0, kSection = 1;
// Bounds that only keep the reader's work small; the loader's checks come after.
constexpr std::uint32_t kMaxCount = 256;
constexpr std::uint32_t kMaxNameLength = 64;

class Writer {
public:
    void Byte(std::uint8_t b) { bytes.push_back(b); }
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02. The cast drops the bits above the eighth.
    void Unsigned(std::uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. Without it, -1 would take ten bytes.
    void Signed(std::int64_t v) {
        Unsigned((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    // Rounds to the step of the scale, so 1.234 at scale 100 is stored as 123 and reads back as
    // 1.23. Infinity and NaN become 0, and the clamp keeps the conversion to an integer defined
    // for huge values.
    void Scaled(float v, float scale) {
        const double q = std::round(static_cast<double>(v) * scale);
        Signed(std::isfinite(q) ? static_cast<std::int64_t>(std::clamp(q, -1e12, 1e12)) : 0);
    }
    void Point(engine::Vec2 p) { Scaled(p.x, kLengthScale), Scaled(p.y, kLengthScale); }

    std::vector<std::uint8_t> bytes;
};

// Reads what Writer wrote; any read past the end or out of its bounds marks the bytes damaged.
class Reader {
public:
    // `end` lies before the checksum, so its bytes can't be read as level data. The vector is held
    // by reference and must outlive the reader.
    Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : _bytes(bytes), _end(end) {}

    bool Ok() const { return _ok; }
    void Refuse() { _ok = false; }
    bool AtEnd() const { return _at == _end; }
    // Past the end it returns 0 and clears _ok, which is never set again. Callers can therefore
    // read several fields in a row and test Ok once afterwards.
    std::uint8_t Byte() {
        if (_at >= _end)
            return Fail(), 0;
        return _bytes[_at++];
    }
    std::uint64_t Unsigned() {
        std::uint64_t v = 0;
        // Allows ten bytes, at shifts 0 to 63, enough for 64 bits; if the tenth still announces
        // another, the number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            if (!_ok)
                return 0;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        return Fail(), 0;
    }
    std::int64_t Signed() {
        const std::uint64_t z = Unsigned();
        // Undoes the folding in Writer::Signed: 3 gives 1 ^ -1, which is -2.
        return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
    }
    // Used for list sizes and the name length, so a damaged number can't ask for billions of
    // rounds.
    std::uint32_t Count() {
        const std::uint64_t n = Unsigned();
        if (n > kMaxCount)
            return Fail(), 0;
        return static_cast<std::uint32_t>(n);
    }
    int Int() {
        const std::int64_t v = Signed();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return Fail(), 0;
        return static_cast<int>(v);
    }
    float Scaled(float scale) { return static_cast<float>(static_cast<double>(Signed()) / scale); }
    engine::Vec2 Point() {
        const float x = Scaled(kLengthScale);
        return {x, Scaled(kLengthScale)};
    }

private:
    void Fail() { _ok = false; }

    const std::vector<std::uint8_t>& _bytes;
    std::size_t _end;
    std::size_t _at = 0;
    bool _ok = true;
};

// Field order here is the format. ReadSection must mirror it exactly, and a new field needs a new
// version number, or existing links would be read out of step.
void WriteSection(Writer& out, const SectionData& s) {
    out.Unsigned(s.name.size());
    for (char c : s.name)
        out.Byte(static_cast<std::uint8_t>(c));
    out.Scaled(s.height, kLengthScale);
    out.Unsigned(s.circles.size());
    for (const CircleData& c : s.circles)
        out.Point(c.centre), out.Scaled(c.radius, kLengthScale);
    out.Unsigned(s.boxes.size());
    for (const BoxData& b : s.boxes) {
        out.Point(b.centre);
        out.Scaled(b.width, kLengthScale);
        out.Scaled(b.height, kLengthScale);
        out.Scaled(b.rotationDegrees, kAngleScale);
    }
    out.Unsigned(s.spawners.size());
    for (const SpawnerData& sp : s.spawners)
        out.Point(sp.position), out.Signed(sp.count);
}

// After a bad read the section comes back half filled; Decode tests Ok before it lets any of it
// out.
SectionData ReadSection(Reader& in) {
    SectionData s;
    const std::uint32_t length = in.Count();
    // Refusing clears Ok, so the loop below doesn't run for an overlong name.
    if (length > kMaxNameLength)
        in.Refuse();
    for (std::uint32_t i = 0; i < length && in.Ok(); ++i) {
        const char c = static_cast<char>(in.Byte());
        // A name is plain letters, digits, '-' and '_' (the loader says so too); anything else
        // is not a name this game wrote.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (!plain)
            in.Refuse();
        s.name += c;
    }
    s.height = in.Scaled(kLengthScale);
    // Ok is tested each round, so a failed read adds at most one meaningless element before the
    // loop stops.
    for (std::uint32_t i = 0, n = in.Count(); i < n && in.Ok(); ++i) {
        CircleData c;
        c.centre = in.Point();
        c.radius = in.Scaled(kLengthScale);
        s.circles.push_back(c);
    }
    for (std::uint32_t i = 0, n = in.Count(); i < n && in.Ok(); ++i) {
        BoxData b;
        b.centre = in.Point();
        b.width = in.Scaled(kLengthScale);
        b.height = in.Scaled(kLengthScale);
        b.rotationDegrees = in.Scaled(kAngleScale);
        s.boxes.push_back(b);
    }
    for (std::uint32_t i = 0, n = in.Count(); i < n && in.Ok(); ++i) {
        SpawnerData sp;
        sp.position = in.Point();
        sp.count = in.Int();
        s.spawners.push_back(sp);
    }
    return s;
}

// Position is value, and '-' and '_' replace '+' and '/' so the text needs no escaping in a URL.
// FromBase64 spells out the same order and must change with it.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

} // namespace

// The common CRC-32, as used by zip and PNG. The table is built once, on the first call.
std::uint32_t LevelLink::Checksum(const std::uint8_t* bytes, std::size_t count) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < count; ++i)
        crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

std::string LevelLink::ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    std::uint32_t bits = 0;
    int held = 0;
    for (std::uint8_t b : bytes) {
        bits = (bits << 8) | b;
        held += 8;
        // At most 4 bits are left over from the byte before, so 12 are held at the most; older
        // bits shift out of the top unused.
        while (held >= 6)
            text += kAlphabet[(bits >> (held -= 6)) & 0x3f];
    }
    // Leftover bits are padded with zeros on the right, and no '=' is added: the single byte FF
    // becomes "_w".
    if (held > 0)
        text += kAlphabet[(bits << (6 - held)) & 0x3f];
    return text;
}

// Returns false at the first character outside the alphabet, with the bytes decoded so far left in
// `bytes`. Bits at the end that don't fill a byte are dropped; in Encode's text they are the zero
// padding.
bool LevelLink::FromBase64(const std::string& text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '-')
            value = 62;
        else if (c == '_')
            value = 63;
        if (value < 0)
            return false;
        bits = ((bits << 6) | static_cast<std::uint32_t>(value)) & 0xffffff;
        held += 6;
        if (held >= 8)
            bytes.push_back(static_cast<std::uint8_t>(bits >> (held -= 8)));
    }
    return true;
}

std::string LevelLink::Encode(const HandMadeLevel& level) {
    Writer out;
    // A level with band 0 is written as version 1, without the band. Decode then leaves the band
    // as a new HandMadeLevel has it, so the round trip relies on that default being 0.
    const int version = level.band != 0 ? kVersion : 1;
    out.Byte(static_cast<std::uint8_t>(version));
    out.Signed(level.army);
    if (version >= 2)
        out.Signed(level.band);
    out.Unsigned(level.pieces.size());
    for (const HandMadePiece& piece : level.pieces) {
        out.Byte(piece.zone ? kZone : kSection);
        if (piece.zone)
            out.Signed(piece.enemies);
        else
            WriteSection(out, piece.section);
    }
    // Covers everything before it, the version byte included, and goes out lowest byte first:
    // 12345678 in hex is stored as 78 56 34 12.
    const std::uint32_t crc = Checksum(out.bytes.data(), out.bytes.size());
    for (int i = 0; i < 4; ++i)
        out.Byte(static_cast<std::uint8_t>(crc >> (8 * i)));
    return ToBase64(out.bytes);
}

LevelLink::Decoded LevelLink::Decode(const std::string& text) {
    Decoded decoded;
    std::vector<std::uint8_t> bytes;
    // The length is tested first to bound the decoding work. Six bytes leave at least two ahead of
    // the checksum, so bytes[0] below is a version byte. Early returns carry the default fault of
    // Decoded, which Open needs to differ from None.
    if (text.size() > kMaxTextLength || !FromBase64(text, bytes) || bytes.size() < 6)
        return decoded;
    const std::size_t body = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<std::uint32_t>(bytes[body + static_cast<std::size_t>(i)]) << (8 * i);
    // Compared before the version is looked at, so a garbled version byte isn't mistaken for a
    // link from a newer game.
    if (stored != Checksum(bytes.data(), body))
        return decoded;
    if (bytes[0] == 0)
        return decoded;
    // Stops before reading on, since the layout of a later version is unknown here.
    if (bytes[0] > kVersion) {
        decoded.fault = Fault::Newer;
        return decoded;
    }
    Reader in(bytes, body);
    const std::uint8_t version = in.Byte();
    HandMadeLevel level;
    level.army = in.Int();
    if (version >= 2)
        level.band = in.Int();
    for (std::uint32_t i = 0, n = in.Count(); i < n && in.Ok(); ++i) {
        HandMadePiece piece;
        const std::uint8_t kind = in.Byte();
        if (kind == kZone) {
            piece.zone = true;
            piece.enemies = in.Int();
        } else if (kind == kSection) {
            piece.section = ReadSection(in);
        } else {
            // Pieces carry no length, so an unknown kind can't be skipped and ends the decoding.
            return decoded;
        }
        level.pieces.push_back(std::move(piece));
    }
    // Bytes left over mean the fields were read out of step, even if each one looked valid.
    if (!in.Ok() || !in.AtEnd())
        return decoded;
    decoded.fault = Fault::None;
    decoded.level = std::move(level);
    return decoded;
}

std::string LevelLink::FaultLine(Fault fault) {
    switch (fault) {
    case Fault::Newer:
        return "这个关卡链接来自更新版本的游戏，请更新游戏后再打开。";
    case Fault::Damaged:
        return "这个关卡链接已损坏，无法打开。";
    case Fault::None:
        break;
    }
    return {};
}

HandMadeLevel LevelLink::Open(const std::string& text, const GameData& data) {
    Decoded decoded = Decode(text);
    if (decoded.fault != Fault::None)
        throw Refused(decoded.fault, FaultLine(decoded.fault));
    try {
        // Going through JSON puts a link under the same checks as any other hand-made level. A
        // level that reads well but breaks them is reported as Damaged, with the loader's reason
        // in the message.
        return ContentLoader::LoadLevel(ContentLoader::LevelJson(decoded.level), data);
    } catch (const ContentError& error) {
        throw Refused(Fault::Damaged, "这个关卡链接里的关卡不能玩（" + std::string(error.what()) + "）。");
    }
}
