/*
 * Picks a font face number from a locale tag by case-insensitive tests, falling back to 0.
 */
#include "engine/platform/gl/FontFace.h"

#include <algorithm>
#include <cctype>

namespace engine {

int FontFaceFor(std::string locale) {
    std::transform(locale.begin(), locale.end(), locale.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (locale.starts_with("ko")) return 1;
    // Comes before the plain zh test, which would otherwise claim zh_TW as 2.
    if (locale.starts_with("zh_tw") || locale.starts_with("zh-tw") || locale.starts_with("zh_hk") ||
        locale.starts_with("zh-hk") || locale.find("hant") != std::string::npos)
        return 3;
    if (locale.starts_with("zh")) return 2;
    return 0;
}

}  // namespace engine
