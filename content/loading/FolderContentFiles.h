#pragma once
// Content files in a folder on disk. Files larger than kMaxFileBytes are refused unread: no
// designer file comes near it, and a stray huge file must not stall the game's start.
#include <cstddef>
#include <filesystem>

#include "content/loading/ContentFiles.h"

class FolderContentFiles : public ContentFiles {
public:
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    explicit FolderContentFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::optional<std::string> Read(const std::string& name) const override;
    std::string Describe() const override { return _folder.string(); }
    std::string WhyUnreadable(const std::string& name) const override;
    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};
