// Feeds arbitrary bytes to the save-file reader, as a damaged or hostile "player.data" would.
// Whatever the bytes are, reading them gives either a record or a format error (no other
// exception, no crash, no sanitizer report), and a player record that was accepted writes back
// to a stream that reads as the same level, whatever bytes follow that stream's end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <variant>

#include "commons/utilities/NrbfReader.h"
#include "commons/utilities/SerializationUtility.h"
#include "flow/PlayerData.h"

using namespace Thornvale::Commons::Utilities;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "save_reader: %s\n", what);
    std::abort();
}

// Reads every value the reader handed over, so a dangling or half-built member shows up under
// the address sanitizer here rather than in the game.
std::size_t Visit(const NrbfClassRecord& record) {
    std::size_t total = record.className.size() + record.libraryName.size();
    for (const NrbfMember& member : record.members) {
        total += member.name.size();
        if (const auto* text = std::get_if<std::string>(&member.value))
            total += text->size();
        if (const auto* primitive = std::get_if<NrbfPrimitive>(&member.value)) {
            if (const auto* text = std::get_if<std::string>(&primitive->value))
                total += text->size();
        }
    }
    return total;
}

void ReadAnyRoot(std::span<const std::uint8_t> bytes) {
    try {
        NrbfClassRecord root = NrbfReader::ReadRoot(bytes);
        if (Visit(root) == static_cast<std::size_t>(-1))
            Fail("impossible size");
    } catch (const NrbfFormatError&) {
    }
}

void ReadPlayer(std::span<const std::uint8_t> bytes) {
    PlayerData player;
    try {
        player = SerializationUtility::Deserialize<PlayerData>(bytes);
    } catch (const NrbfFormatError&) {
        return;
    }
    if (player.Level < 1)
        Fail("accepted a level below 1");
    std::vector<std::uint8_t> written = SerializationUtility::Serialize(player);
    if (SerializationUtility::Deserialize<PlayerData>(written).Level != player.Level)
        Fail("a written record reads back as another level");
    // What follows the end record (the tail of an older, longer file) does not change the record.
    written.insert(written.end(), bytes.begin(), bytes.end());
    if (SerializationUtility::Deserialize<PlayerData>(written).Level != player.Level)
        Fail("bytes after the end record changed the level");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    ReadAnyRoot(bytes);
    ReadPlayer(bytes);
    return 0;
}
