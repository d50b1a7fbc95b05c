#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The sound effects. A value's name is also its resource: "SOUND/" followed by the
// name ("SOUND/ZCLICK"). NULL means no sound; END closes the list.
enum class SOUNDNAME : int32_t {
    NULL_ = 0,  // "NULL" in resource names and scene data
    BULLET = 1,
    DIRT = 2,
    ENERGY = 3,
    EXPLOSION = 4,
    FIREBALL = 5,
    FIREFX = 6,
    FLYBYFASTA = 7,
    FLYBYFASTB = 8,
    FROST = 9,
    GLASSA = 10,
    GLASSB = 11,
    GRAVEL = 12,
    HEAL = 13,
    HEALA = 14,
    HEAVYA = 15,
    HEAVYB = 16,
    ICEA = 17,
    LIGHTA = 18,
    LIGHTB = 19,
    MAGIC = 20,
    MUDA = 21,
    MUDB = 22,
    MYSTIC = 23,
    PISTOL = 24,
    ROCKA = 25,
    ROCKB = 26,
    ROCKET = 27,
    SNOWA = 28,
    SNOWB = 29,
    SOUL = 30,
    WATERA = 31,
    WATERB = 32,
    WOODA = 33,
    WOODB = 34,
    WOODC = 35,
    WOODLIGHTA = 36,
    WOODLIGHTB = 37,
    ZCLICK = 38,
    ZDIE = 39,
    ZENDGAME = 40,
    ZSBUYITEM = 41,
    ZSTARTGAME = 42,
    ZZSELECTH = 43,
    ZZTJUMP = 44,
    END = 45,
};

inline constexpr std::array<std::string_view, 46> kSoundNames = {
    "NULL",       "BULLET",    "DIRT",       "ENERGY",    "EXPLOSION",  "FIREBALL",   "FIREFX", "FLYBYFASTA",
    "FLYBYFASTB", "FROST",     "GLASSA",     "GLASSB",    "GRAVEL",     "HEAL",       "HEALA",  "HEAVYA",
    "HEAVYB",     "ICEA",      "LIGHTA",     "LIGHTB",    "MAGIC",      "MUDA",       "MUDB",   "MYSTIC",
    "PISTOL",     "ROCKA",     "ROCKB",      "ROCKET",    "SNOWA",      "SNOWB",      "SOUL",   "WATERA",
    "WATERB",     "WOODA",     "WOODB",      "WOODC",     "WOODLIGHTA", "WOODLIGHTB", "ZCLICK", "ZDIE",
    "ZENDGAME",   "ZSBUYITEM", "ZSTARTGAME", "ZZSELECTH", "ZZTJUMP",    "END"};

// The value's name ("ZCLICK"); the empty text outside 0..45.
constexpr std::string_view SoundName(SOUNDNAME sound) {
    const auto i = static_cast<int32_t>(sound);
    return i >= 0 && i < static_cast<int32_t>(kSoundNames.size()) ? kSoundNames[static_cast<size_t>(i)]
                                                                  : std::string_view{};
}
