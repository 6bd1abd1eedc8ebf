#pragma once
// Where the game's own content is, and that content loaded once. The folder is "content" beside
// the executable when the game was installed with its data, otherwise the source tree's
// content/data (a build run from its build folder, the tests, the benchmarks), so a designer's
// edit there is what the next start or reload sees.
#include <filesystem>
#include <memory>

#include "content/GameData.h"

class ShippedContent {
public:
    static std::filesystem::path Folder();
    // The shipped content, loaded and checked on first use; throws ContentError when it is bad.
    static const GameData& Data() { return *Shared(); }
    static std::shared_ptr<const GameData> Shared();
    // The content of `folder` (empty: the shipped folder), loaded afresh; throws ContentError.
    static std::shared_ptr<const GameData> Load(const std::filesystem::path& folder);
};
