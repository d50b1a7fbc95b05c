#pragma once

#include <array>
#include <string_view>

// The game's seven message tables and how a device locale picks one. Pure data:
// LanguageMgr answers GetMsg through these, the table dump writes them out.

enum class LanguageTable { Korean, Japanese, ChineseSimplified, ChineseTraditional, German, French, English };

// Every table holds messages 0..179; numbers outside give the table's default text.
inline constexpr int kMessageTableSize = 180;

inline constexpr std::array<LanguageTable, 7> kLanguageTables = {LanguageTable::Korean,
                                                                 LanguageTable::Japanese,
                                                                 LanguageTable::ChineseSimplified,
                                                                 LanguageTable::ChineseTraditional,
                                                                 LanguageTable::German,
                                                                 LanguageTable::French,
                                                                 LanguageTable::English};

using MessageTable = std::array<std::string_view, kMessageTableSize>;

// All 180 messages of one table, UTF-8.
const MessageTable& Messages(LanguageTable table);

// The text of a number outside 0..179: "none" in English and French, empty elsewhere.
std::string_view DefaultMessage(LanguageTable table);

// Message `index` of `table`, or the table's default text when the number is out of range.
std::string_view MessageText(LanguageTable table, int index);

// The table for a device locale such as "ko_KR.UTF-8", "fr-CA", "zh_Hant_TW" or "C".
// Only the language (and for Chinese the script or region) counts; anything without a
// table of its own, the empty string included, reads English.
LanguageTable LanguageTableForLocale(std::string_view locale);

// The key of a table in the table dump: "ko", "ja", "zh-Hans", "zh-Hant", "de", "fr", "en".
std::string_view LanguageTableKey(LanguageTable table);
