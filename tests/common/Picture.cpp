/*
 * Decodes an image file into packed RGB bytes with stb_image and reads single pixels or the
 * overall mean back from them.
 */
#include "common/Picture.h"

#include <stb/stb_image.h>

#include <memory>

namespace testing_support {

Picture Picture::Load(const std::string& path) {
    Picture p;
    int channels = 0;
    // The final 3 asks for three channels whatever the file holds; `channels` just receives the
    // file's own count.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &p.width, &p.height, &channels, 3),
                                                   stbi_image_free);
    if (!data) return {};
    p.rgb.assign(data.get(), data.get() + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3u);
    return p;
}

engine::Vec3 Picture::At(int x, int y) const {
    // With width 4, pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3u;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

float Picture::MeanBrightness() const {
    if (rgb.empty()) return 0.0f;
    double sum = 0.0;
    for (uint8_t v : rgb)
        sum += v;
    return static_cast<float>(sum / static_cast<double>(rgb.size()));
}

}  // namespace testing_support
