// Feeds arbitrary input to the level-link decoder, as a mistyped, cut or forged page address
// would. The first byte picks how the rest is used: as the link's text itself (base64url,
// checksum and all), or as the bytes inside a link, given a good checksum, so the fuzzer reaches
// the level reader behind it. Whatever the input, opening gives a level or a LevelLink::Refused
// (no other exception, no crash, no sanitizer report); a level that opens links again to itself,
// and its game scene plays a few frames.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameSceneFuzzing.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"

namespace {

std::string WithChecksum(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    const std::uint32_t crc = LevelLink::Checksum(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return LevelLink::ToBase64(bytes);
}

void PlayAFewFrames(const HandMadeLevel& level) {
    GameSceneOptions options;
    options.handMade = std::make_shared<const HandMadeLevel>(level);
    fuzzing::PlayAFewFrames(options);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::KeepTheRunToItself("level_link_fuzz");
    ShippedContent::Data(); // the shipped content must load, or nothing here means anything
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string link = data[0] & 1 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                         : WithChecksum(data + 1, size - 1);
    HandMadeLevel level;
    try {
        level = LevelLink::Open(link, ShippedContent::Data());
    } catch (const LevelLink::Refused&) {
        return 0;
    }
    if (!(LevelLink::Open(LevelLink::Encode(level), ShippedContent::Data()) == level)) {
        std::fprintf(stderr, "level_link: an opened level does not link again to itself\n");
        std::abort();
    }
    PlayAFewFrames(level);
    return 0;
}
