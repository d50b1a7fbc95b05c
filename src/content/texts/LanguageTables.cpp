/*
 * Turns a locale string into one of seven message tables, and a message number into text from that
 * table. Locale parsing peels off the encoding, the language and, for Chinese, the script and
 * region, and compares them without regard to ASCII case. Lookups check the number first and hand
 * out views into constant tables, so there is no state and nothing to set up before a call.
 */
#include "content/texts/LanguageTables.h"

#include <algorithm>
#include <cstddef>

#include "content/texts/messages/ChineseSimplifiedMessages.h"
#include "content/texts/messages/ChineseTraditionalMessages.h"
#include "content/texts/messages/EnglishMessages.h"
#include "content/texts/messages/FrenchMessages.h"
#include "content/texts/messages/GermanMessages.h"
#include "content/texts/messages/JapaneseMessages.h"
#include "content/texts/messages/KoreanMessages.h"

namespace {

// A table with a missing or an extra line must not compile: the message numbers would shift.
static_assert(kKoreanMessages.size() == kMessageTableSize);
static_assert(kJapaneseMessages.size() == kMessageTableSize);
static_assert(kChineseSimplifiedMessages.size() == kMessageTableSize);
static_assert(kChineseTraditionalMessages.size() == kMessageTableSize);
static_assert(kGermanMessages.size() == kMessageTableSize);
static_assert(kFrenchMessages.size() == kMessageTableSize);
static_assert(kEnglishMessages.size() == kMessageTableSize);

// Works on ASCII letters alone, independent of the C locale, so a byte of a multi-byte character
// passes through unchanged.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal reads as many characters from `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Chinese reads traditional characters when the script says so, or, without a script, for
// the regions that write them; every other Chinese locale reads simplified characters.
bool IsTraditionalChinese(std::string_view subtags) {
    std::string_view script;
    std::string_view region;
    while (!subtags.empty()) {
        const std::size_t end = subtags.find_first_of("_-");
        const std::string_view tag = subtags.substr(0, end);
        // npos means this was the last tag, and emptying `subtags` ends the loop. "Hant_TW" yields
        // "Hant", then "TW".
        subtags = end == std::string_view::npos ? std::string_view{} : subtags.substr(end + 1);
        // Length alone tells a script from a region, and the first of each kind wins; tags of
        // other lengths are skipped.
        if (tag.size() == 4 && script.empty()) {
            script = tag;
        } else if ((tag.size() == 2 || tag.size() == 3) && region.empty()) {
            region = tag;
        }
    }
    // A script overrides the region, so "Hans_TW" reads simplified although "TW" alone reads
    // traditional.
    if (!script.empty()) return EqualsIgnoringCase(script, "Hant");
    return EqualsIgnoringCase(region, "TW") || EqualsIgnoringCase(region, "HK") ||
           EqualsIgnoringCase(region, "MO");
}

}  // namespace

const MessageTable& Messages(LanguageTable table) {
    switch (table) {
        case LanguageTable::Korean:
            return kKoreanMessages;
        case LanguageTable::Japanese:
            return kJapaneseMessages;
        case LanguageTable::ChineseSimplified:
            return kChineseSimplifiedMessages;
        case LanguageTable::ChineseTraditional:
            return kChineseTraditionalMessages;
        case LanguageTable::German:
            return kGermanMessages;
        case LanguageTable::French:
            return kFrenchMessages;
        case LanguageTable::English:
            break;
    }
    // English shares this return with values outside the enumeration, so the reference is bound to
    // a real table either way.
    return kEnglishMessages;
}

std::string_view DefaultMessage(LanguageTable table) {
    return (table == LanguageTable::English || table == LanguageTable::French) ? "none" : "";
}

std::string_view MessageText(LanguageTable table, int index) {
    // Must run before the cast, which would turn -1 into a huge index. 179 is the last number
    // looked up; 180 gets the default.
    if (index < 0 || index >= kMessageTableSize) return DefaultMessage(table);
    return Messages(table)[static_cast<std::size_t>(index)];
}

LanguageTable LanguageTableForLocale(std::string_view locale) {
    // "de_DE.UTF-8@euro": the encoding and the modifier say nothing about the language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t language_end = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, language_end);
    // With the encoding already gone, "zh_TW.Big5" leaves "TW" here; "ja" has no separator and
    // leaves nothing.
    const std::string_view rest =
        language_end == std::string_view::npos ? std::string_view{} : locale.substr(language_end + 1);

    if (EqualsIgnoringCase(language, "ko")) return LanguageTable::Korean;
    if (EqualsIgnoringCase(language, "ja")) return LanguageTable::Japanese;
    if (EqualsIgnoringCase(language, "zh")) {
        // Plain "zh" passes an empty rest, which names neither script nor region, and so reads
        // simplified.
        return IsTraditionalChinese(rest) ? LanguageTable::ChineseTraditional
                                          : LanguageTable::ChineseSimplified;
    }
    if (EqualsIgnoringCase(language, "de")) return LanguageTable::German;
    if (EqualsIgnoringCase(language, "fr")) return LanguageTable::French;
    return LanguageTable::English;
}

// Each key, read as a locale by LanguageTableForLocale, gives the same table back.
std::string_view LanguageTableKey(LanguageTable table) {
    switch (table) {
        case LanguageTable::Korean:
            return "ko";
        case LanguageTable::Japanese:
            return "ja";
        case LanguageTable::ChineseSimplified:
            return "zh-Hans";
        case LanguageTable::ChineseTraditional:
            return "zh-Hant";
        case LanguageTable::German:
            return "de";
        case LanguageTable::French:
            return "fr";
        case LanguageTable::English:
            break;
    }
    return "en";
}
