#pragma once
// A fresh, empty folder that the persistent-data path points at while the guard lives; the folder
// and everything in it are removed afterwards and the path goes back to its default.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/platform/PersistentData.h"

class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("carve-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        engine::PersistentData::SetPath(_path);
    }
    ~TemporaryDataFolder() {
        engine::PersistentData::SetPath({});
        std::error_code ignored;
        // A test may have made the folder read-only; give it back its rights so it can be removed.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path File(const std::string& name) const { return _path / name; }

    // The whole content of a file in the folder (empty when it cannot be read).
    std::vector<std::uint8_t> Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Creates or replaces a file in the folder with exactly these bytes.
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path _path;
};
