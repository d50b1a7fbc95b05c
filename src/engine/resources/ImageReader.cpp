/*
 * Decodes image bytes through stb_image and copies the pixels into a Texture, so the library's own
 * buffer is freed on every return path.
 */
#include "engine/resources/ImageReader.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace engine {

std::optional<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string& error) {
    error.clear();
    // The library takes the length as an int, so anything larger is refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty file" : "file too large";
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels_in_file = 0;
    // The final 4 asks for RGBA whatever the file holds; channels_in_file merely receives the
    // file's own count.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                              &channels_in_file, 4),
        stbi_image_free);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "cannot be decoded";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) {
        error = "no pixels";
        return std::nullopt;
    }
    Texture texture;
    texture.width = width;
    texture.height = height;
    // Widening before multiplying keeps the product out of int range limits.
    texture.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::memcpy(texture.rgba.data(), pixels.get(), texture.rgba.size());
    return texture;
}

}  // namespace engine
