/*
 * Turns marked-up text into styled runs in three passes. Tokenize cuts the source into plain text
 * and well-formed tags, PairTags marks the opening and closing tags that belong together, and
 * ParseRichText walks the tokens with a stack of styles. Pairing has to come before the walk,
 * because the walk pushes and pops styles for paired tags only and copies other tags out as text.
 * Tokens are views into the source, so the source must outlive them, while the finished runs own
 * their text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/float_chars.h"

namespace engine {

namespace {

// The limit is inclusive: a size of 1000 is accepted, while a tag asking for 1001 is not read as a
// tag and stays in the text.
constexpr float kMaxTagSize = 1000.0f;

enum class TagKind { Size, Color };

// One piece of the source, either plain text or a well-formed tag. `size` has meaning only for an
// opening size tag and `color` only for an opening colour tag.
struct Token {
    std::string_view raw;  // as written in the source
    bool is_tag = false;
    TagKind kind = TagKind::Size;
    bool closing = false;
    float size = 0.0f;
    Vec4 color{1.0f};
    // Set by PairTags; a tag that still has false here is written out from `raw` like ordinary
    // text.
    bool paired = false;
};

struct Style {
    float size;
    Vec4 color;
    bool operator==(const Style& other) const { return size == other.size && color == other.color; }
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<TagKind> KindNamed(std::string_view name) {
    if (EqualsIgnoreCase(name, "size")) return TagKind::Size;
    if (EqualsIgnoreCase(name, "color")) return TagKind::Color;
    return std::nullopt;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The number must take up the whole value, so 12px fails because parsing stops before `end`.
// Infinity, NaN, zero and negative numbers are refused too, and `*size` is written only on
// success.
bool ParseSize(std::string_view value, float* size) {
    float parsed = 0.0f;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = base::FloatFromChars(value.data(), end, parsed);
    if (ec != std::errc() || ptr != end || !std::isfinite(parsed) || parsed <= 0.0f || parsed > kMaxTagSize)
        return false;
    *size = parsed;
    return true;
}

// `raw` is a whole "<…>" candidate.
std::optional<Token> ReadTag(std::string_view raw) {
    // The candidate holds at least its two brackets, so the length cannot underflow. An empty
    // inside has no equals sign and is refused below.
    std::string_view inner = raw.substr(1, raw.size() - 2);
    Token token;
    token.raw = raw;
    token.is_tag = true;
    if (!inner.empty() && inner.front() == '/') {
        const auto kind = KindNamed(inner.substr(1));
        if (!kind) return std::nullopt;
        token.kind = *kind;
        token.closing = true;
        return token;
    }
    const size_t eq = inner.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const auto kind = KindNamed(inner.substr(0, eq));
    if (!kind) return std::nullopt;
    std::string_view value = inner.substr(eq + 1);
    // The length check keeps a lone quote character from counting as both the opening and the
    // closing quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    token.kind = *kind;
    const bool ok =
        *kind == TagKind::Size ? ParseSize(value, &token.size) : ParseTagColor(value, &token.color);
    if (!ok) return std::nullopt;
    return token;
}

// Joining the `raw` parts of the tokens in order gives back the source exactly, which is what lets
// refused and unpaired tags appear as written.
std::vector<Token> Tokenize(std::string_view source) {
    std::vector<Token> tokens;
    size_t text_start = 0;
    size_t i = 0;
    const auto flush = [&](size_t end) {
        if (end > text_start) tokens.push_back(Token{source.substr(text_start, end - text_start)});
    };
    while (i < source.size()) {
        if (source[i] == '<') {
            const size_t close = source.find('>', i + 1);
            const size_t next_open = source.find('<', i + 1);
            // A candidate must close before another opening bracket starts. In 2 < 3 followed by a
            // size tag, the first bracket meets the tag's own bracket first, so it stays text and
            // the scan goes on to the tag.
            if (close != std::string_view::npos &&
                (next_open == std::string_view::npos || next_open > close)) {
                if (auto tag = ReadTag(source.substr(i, close - i + 1))) {
                    flush(i);
                    tokens.push_back(*tag);
                    i = close + 1;
                    text_start = i;
                    continue;
                }
            }
        }
        ++i;
    }
    flush(source.size());
    return tokens;
}

// Marks the tags that open and close as a pair; the others stay literal.
void PairTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.is_tag) continue;
        if (!t.closing) {
            open.push_back(i);
            continue;
        }
        // Searches from the innermost open tag outward. With a size and then a colour open, a
        // closing size skips the colour at depth 1, matches at depth 0 and empties the stack, so a
        // later closing colour finds nothing. Paired tags therefore never cross, which the style
        // stack in ParseRichText depends on.
        for (size_t depth = open.size(); depth-- > 0;) {
            if (tokens[open[depth]].kind != t.kind) continue;
            tokens[open[depth]].paired = true;
            t.paired = true;
            open.resize(depth);  // tags opened inside and left open stay literal
            break;
        }
    }
}

}  // namespace

bool ParseTagColor(std::string_view value, Vec4* color) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha stays 1 for the six-digit form. The channels are gathered here first, so a bad
        // digit further on leaves `*color` untouched.
        std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
        for (size_t c = 0; c < hex.size() / 2; ++c) {
            const int hi = HexDigit(hex[c * 2]);
            const int lo = HexDigit(hex[c * 2 + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        *color = Vec4(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    static constexpr std::pair<std::string_view, uint32_t> kNames[] = {
        {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
        {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
        {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
        {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
        {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
        {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
    };
    for (const auto& entry : kNames) {
        if (!EqualsIgnoreCase(entry.first, value)) continue;
        const uint32_t rgba = entry.second;
        // Red is in the top byte and alpha in the lowest. Orange, 0xffa500ff, shifted by 16 and
        // masked gives 0xa5, so its green is 165 / 255, about 0.65.
        const auto channel = [rgba](int shift) {
            return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f;
        };
        *color = Vec4(channel(24), channel(16), channel(8), channel(0));
        return true;
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view source, float base_size, const Vec4& base_color) {
    std::vector<Token> tokens = Tokenize(source);
    PairTags(tokens);

    std::vector<TextRun> runs;
    std::vector<Style> styles{{base_size, base_color}};
    const auto append = [&](std::string_view text) {
        if (text.empty()) return;
        const Style& s = styles.back();
        // Neighbouring stretches of equal style share one run, so a literal tag does not split the
        // text around it.
        if (!runs.empty() && Style{runs.back().size, runs.back().color} == s) {
            runs.back().text += text;
        } else {
            runs.push_back({std::string(text), s.size, s.color});
        }
    };
    for (const Token& t : tokens) {
        if (!t.is_tag || !t.paired) {
            append(t.raw);
        } else if (t.closing) {
            // A paired closing tag has its opening tag earlier in the list, so this removes that
            // tag's style and never the base style at the bottom.
            styles.pop_back();
        } else {
            // Starts from the enclosing style and changes one field, so a colour inside a size tag
            // keeps that size.
            Style next = styles.back();
            if (t.kind == TagKind::Size) {
                next.size = t.size;
            } else {
                next.color = t.color;
            }
            styles.push_back(next);
        }
    }
    return runs;
}

}  // namespace engine
