// Feeds arbitrary text to the content loader as one of its files (the first byte picks which; the
// other files are the shipped ones), as a designer's slip or a damaged folder would. Whatever the
// text is, loading gives either content or a ContentError (no other exception, no crash, no
// sanitizer report), and content that was accepted builds a game scene that plays a few frames.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameSceneFuzzing.h"
#include "content/loading/ContentError.h"
#include "content/loading/ContentLoader.h"
#include "content/loading/FolderContentFiles.h"
#include "content/loading/MemoryContentFiles.h"
#include "content/loading/ShippedContent.h"

namespace {

const MemoryContentFiles& Shipped() {
    static const MemoryContentFiles files(FolderContentFiles(ShippedContent::Folder()),
                                          ContentLoader::kFiles);
    return files;
}

void PlayAFewFrames(const GameData& data) {
    GameSceneOptions options;
    options.data = std::make_shared<const GameData>(data);
    fuzzing::PlayAFewFrames(options);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::KeepTheRunToItself("content_loader_fuzz");
    if (!Shipped().Read(ContentLoader::kLevelsFile)) {
        std::fprintf(stderr, "content_loader: the shipped content is not in %s\n",
                     ShippedContent::Folder().c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0)
        return 0;
    MemoryContentFiles files = Shipped();
    const char* name = ContentLoader::kFiles[bytes[0] % ContentLoader::kFiles.size()];
    files.Set(name, std::string(reinterpret_cast<const char*>(bytes + 1), size - 1));
    GameData data;
    try {
        data = ContentLoader::Load(files);
    } catch (const ContentError&) {
        return 0;
    }
    PlayAFewFrames(data);
    return 0;
}
