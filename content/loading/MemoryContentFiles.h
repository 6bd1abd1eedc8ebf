#pragma once
// Content files held in memory: what tests and the fuzz target hand the loader, starting from a
// copy of another source's files and replacing some.
#include <map>

#include "content/loading/ContentFiles.h"

class MemoryContentFiles : public ContentFiles {
public:
    MemoryContentFiles() = default;
    // Copies every file of `names` that `source` can read.
    template <class Names> MemoryContentFiles(const ContentFiles& source, const Names& names) {
        for (const auto& name : names)
            if (auto text = source.Read(name))
                _files[name] = *text;
    }

    void Set(const std::string& name, std::string text) { _files[name] = std::move(text); }
    void Remove(const std::string& name) { _files.erase(name); }

    std::optional<std::string> Read(const std::string& name) const override {
        const auto found = _files.find(name);
        if (found == _files.end())
            return std::nullopt;
        return found->second;
    }
    std::string Describe() const override { return "memory"; }

private:
    std::map<std::string, std::string> _files;
};
