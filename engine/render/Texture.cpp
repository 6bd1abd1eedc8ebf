/*
 * Keeps images as bottom-first rows of four-byte pixels and converts them to and from PNG through
 * the stb codecs. The codecs work with top-first rows, so decoding and encoding both pass through
 * the same row flip. Loading reads a whole file and hands it to the decoder; saving encodes in
 * memory before it touches the disk. Failures on these paths log a warning and return null, an
 * empty buffer or false.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 4;
static_assert(sizeof(Rgba32) == kChannels, "Rgba32 must be four packed bytes to share rows with the codec");

std::uint8_t ToByte(float channel) {
    const float clamped = std::clamp(channel, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128. The clamp keeps the cast
    // in range.
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

// Copies rows between a bottom-first pixel array and a top-first byte buffer (either direction).
void CopyRowsFlipped(const std::uint8_t* from, std::uint8_t* to, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kChannels;
    for (int row = 0; row < height; ++row) {
        // Row 0 lands in row height - 1. The two buffers must not overlap, as memcpy requires.
        std::memcpy(to + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    from + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
}

// The PNG writer's callback: `context` is the output vector, and appending keeps the result right
// however many chunks arrive.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

} // namespace

// The pixel count uses the clamped members, so width and height must be declared before pixels.
// Negative sizes give an empty texture.
Texture::Texture(int w, int h, Rgba32 fill)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

Rgba32 Texture::GetPixel(int x, int y) const {
    // Zero sizes must leave here, since the clamps below would get an upper bound of -1.
    if (width <= 0 || height <= 0 || !IsValid())
        return Rgba32{0, 0, 0, 0};
    // Reads outside the image repeat the nearest edge pixel, while SetPixel ignores writes outside
    // it.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Rgba32 color) {
    if (x < 0 || y < 0 || x >= width || y >= height || !IsValid())
        return;
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
        color;
}

// Guards the indexing against a size and pixel array that no longer agree.
bool Texture::IsValid() const {
    return width >= 0 && height >= 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

std::shared_ptr<Texture> Texture::Solid(int w, int h, Rgba32 color) {
    return std::make_shared<Texture>(w, h, color);
}

std::shared_ptr<Texture> Texture::Solid(int w, int h, Rgba color) {
    return Solid(w, h, Rgba32{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)});
}

std::shared_ptr<Texture> Texture::DecodePng(const std::uint8_t* bytes, std::size_t size) {
    // The decoder takes its length as an int, so larger buffers are refused before the cast.
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Warning("Texture: no image bytes to decode");
        return nullptr;
    }
    int w = 0, h = 0, channelsInFile = 0;
    stbi_uc* decoded =
        stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channelsInFile, kChannels);
    if (decoded == nullptr) {
        const char* reason = stbi_failure_reason();
        Log::Warning(std::string("Texture: cannot decode image: ") + (reason ? reason : "unknown format"));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    CopyRowsFlipped(decoded, reinterpret_cast<std::uint8_t*>(texture->pixels.data()), w, h);
    // The decoder owns its buffer separately, so it is released once the rows are copied.
    stbi_image_free(decoded);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Texture: cannot open " + file.string());
        return nullptr;
    }
    // The extra parentheses stop this from being parsed as a function declaration. An empty file
    // yields no bytes, which DecodePng turns into null.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = DecodePng(bytes.data(), bytes.size());
    if (texture)
        texture->name = file.stem().string();
    return texture;
}

std::vector<std::uint8_t> Texture::EncodePng() const {
    std::vector<std::uint8_t> png;
    if (!IsValid() || width == 0 || height == 0) {
        Log::Warning("Texture: cannot encode an empty or inconsistent texture");
        return png;
    }
    std::vector<std::uint8_t> topFirst(pixels.size() * kChannels);
    CopyRowsFlipped(reinterpret_cast<const std::uint8_t*>(pixels.data()), topFirst.data(), width, height);
    if (stbi_write_png_to_func(&AppendBytes, &png, width, height, kChannels, topFirst.data(),
                               width * kChannels) == 0) {
        Log::Warning("Texture: PNG encoding failed");
        // Drops any partial output, so an empty result means failure to SavePng.
        png.clear();
    }
    return png;
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> png = EncodePng();
    // Encoding comes first, so a texture that cannot be encoded leaves an existing file untouched.
    if (png.empty())
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes buffered data, so the check below also catches errors that appear only then.
    out.close();
    if (!out) {
        Log::Warning("Texture: cannot write " + file.string());
        return false;
    }
    return true;
}

} // namespace engine
