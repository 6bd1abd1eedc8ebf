#pragma once
// A hand-made level as text for a page address (?link=...): compact bytes, base64url.
//
// The bytes: a version byte, the level (army, from version 2 its colour band, pieces; lengths in
// hundredths of a unit and angles in tenths of a degree, as zigzag varints), and last a CRC-32 of
// all bytes before it. A level in the first band is written as version 1, byte for byte as before
// bands could be chosen, so its link stays what it was. The
// checksum is the last four bytes in every version, so a damaged link is told from one written by
// a newer game before its version is trusted. The encoding is already a few bytes a shape, so
// it is not compressed further.
//
// Opening a link either gives a level the loader accepted as a whole, or refuses it with a line
// in the game's language; nothing of a bad link is built.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/HandMadeLevel.h"

struct GameData;

class LevelLink {
public:
    static constexpr int kVersion = 2;
    // Longest link text accepted (a full 64-piece level is far below it).
    static constexpr std::size_t kMaxTextLength = 16384;

    enum class Fault { None, Damaged, Newer };

    struct Decoded {
        Fault fault = Fault::Damaged;
        HandMadeLevel level; // when fault is None; its values are not checked yet
    };

    // A link refused: what() is the line shown to the player.
    class Refused : public std::runtime_error {
    public:
        Refused(Fault fault, const std::string& line) : std::runtime_error(line), _fault(fault) {}
        Fault GetFault() const { return _fault; }

    private:
        Fault _fault;
    };

    static std::string Encode(const HandMadeLevel& level);
    static Decoded Decode(const std::string& text);
    // Decode, then the content loader's checks against `data`; throws Refused.
    static HandMadeLevel Open(const std::string& text, const GameData& data);

    static std::string FaultLine(Fault fault);
    // The bytes' checksum (CRC-32, the one of zip and PNG).
    static std::uint32_t Checksum(const std::uint8_t* bytes, std::size_t count);
    static std::string ToBase64(const std::vector<std::uint8_t>& bytes);
    // Empty optional-like: false when `text` holds a character outside base64url.
    static bool FromBase64(const std::string& text, std::vector<std::uint8_t>& bytes);
};
