// Feeds arbitrary input to the level-link decoder, as a mistyped, cut or forged page address
// would. The first byte picks how the rest is used: as the link's text itself (base64url,
// checksum and all), or as the bytes inside a link, given a good checksum, so the fuzzer reaches
// the level reader behind it. Whatever the input, opening gives a level or a LevelLink::Refused
// (no other exception, no crash, no sanitizer report); a level that opens links again to itself,
// and its game scene plays a few frames.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/loading/LevelLink.h"
#include "content/loading/ShippedContent.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/IAnalytics.h"
#include "engine/platform/PersistentData.h"
#include "engine/scene/Scene.h"

namespace {

class NoAnalytics : public engine::IAnalytics {
public:
    void LevelStart(const std::string&) override {}
    void LevelFinish(const std::string&, bool, int) override {}
};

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
    engine::Random::Seed(1);
    auto scene = std::make_unique<engine::Scene>();
    std::unique_ptr<GameContent> content = BuildGameScene(*scene, options);
    for (int i = 0; i < 3; ++i)
        scene->Tick(1.0f / 60.0f);
    scene.reset(); // before the assets its objects use
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "level_link_fuzz";
    std::filesystem::create_directories(folder);
    engine::PersistentData::SetPath(folder);
    engine::Analytics::Set(std::make_shared<NoAnalytics>());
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
