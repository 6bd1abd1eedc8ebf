#pragma once
// An image in memory, readable by pixel. Row 0 is the bottom row and pixel (0, 0) the bottom-left
// one, the way texture coordinates run from (0, 0) at the bottom-left to (1, 1) at the top-right.
// PNG files store their top row first; loading and saving turn the rows over accordingly.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture {
public:
    Texture() = default;
    // A width x height texture filled with `fill`. Negative sizes count as 0.
    Texture(int w, int h, Rgba32 fill = Rgba32{0, 0, 0, 0});

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<Rgba32> pixels; // width * height, row by row from the bottom

    // Coordinates outside the texture are clamped to its edge; an empty texture reads transparent.
    Rgba32 GetPixel(int x, int y) const;
    // Ignored outside the texture.
    void SetPixel(int x, int y, Rgba32 color);
    // True when `pixels` holds exactly width * height entries.
    bool IsValid() const;

    static std::shared_ptr<Texture> Solid(int w, int h, Rgba32 color);
    static std::shared_ptr<Texture> Solid(int w, int h, Rgba color);

    // Decodes PNG (or any format the image decoder knows) bytes; null with a warning on failure.
    static std::shared_ptr<Texture> DecodePng(const std::uint8_t* bytes, std::size_t size);
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);
    // PNG bytes of this texture, top row first as the format wants; empty when the texture is not
    // valid or encoding failed (with a warning).
    std::vector<std::uint8_t> EncodePng() const;
    // Writes EncodePng() to `file`; false with a warning when that fails.
    bool SavePng(const std::filesystem::path& file) const;
};

} // namespace engine
