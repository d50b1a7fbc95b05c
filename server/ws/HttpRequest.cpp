/*
 * Finds where an HTTP/1.x request head ends in the bytes received so far, parses it strictly and
 * answers lookups on its headers. HeadEnd comes first; the prefix it measures goes to
 * ParseRequestHead, which takes a head only when nothing follows its blank line. Parsing walks
 * views into the caller's buffer and copies just what it keeps. Header names are lower-cased on
 * the way in, so lookups compare them exactly.
 */
#include "server/ws/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

// Bytes above 126 fail the range test whether char is signed (they are negative) or not.
bool IsTokenChar(char c) {
    static constexpr std::string_view kSeparators = "()<>@,;:\\\"/[]?={} \t";
    return c > 32 && c < 127 && kSeparators.find(c) == std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The next line without its CRLF (a bare LF is taken too); `rest` moves past it.
std::optional<std::string_view> NextLine(std::string_view& rest) {
    // Without a line feed `rest` stays as it was, so an unterminated last line is never taken for
    // a whole one.
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

const std::string* HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return &value;
    return nullptr;
}

// Looks through every header of that name, since a list may be spread over repeated lines.
// "keep-alive, Upgrade" is cut at the comma, trimmed and lower-cased, so "upgrade" matches a whole
// element and never a part of one.
bool HttpRequest::HeaderHasToken(std::string_view name, std::string_view token) const {
    const std::string wanted = Lower(token);
    for (const auto& [key, value] : headers) {
        if (key != name) continue;
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            if (Lower(Trim(rest.substr(0, comma))) == wanted) return true;
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    return false;
}

std::optional<std::size_t> HeadEnd(std::string_view received) {
    // For "GET / HTTP/1.1\r\n\r\n" the first line feed is at 15 and CRLF follows, so the result is
    // 18, the full length.
    for (std::size_t at = received.find('\n'); at != std::string_view::npos;
         at = received.find('\n', at + 1)) {
        const std::string_view after = received.substr(at + 1);
        if (after.starts_with("\r\n")) return at + 3;
        if (after.starts_with("\n")) return at + 2;
    }
    return std::nullopt;
}

std::optional<HttpRequest> ParseRequestHead(std::string_view head) {
    if (head.size() > HttpRequest::kMaxHead) return std::nullopt;
    std::string_view rest = head;
    const auto request_line = NextLine(rest);
    if (!request_line) return std::nullopt;
    HttpRequest request;
    const std::size_t first = request_line->find(' ');
    // A missing first space carries over to `second`, so the test below covers both; a third space
    // is refused too.
    const std::size_t second = first == std::string_view::npos ? first : request_line->find(' ', first + 1);
    if (second == std::string_view::npos || request_line->find(' ', second + 1) != std::string_view::npos)
        return std::nullopt;
    request.method = std::string(request_line->substr(0, first));
    request.target = std::string(request_line->substr(first + 1, second - first - 1));
    request.version = std::string(request_line->substr(second + 1));
    // all_of is true for an empty range, so emptiness needs its own test.
    if (request.method.empty() || !std::all_of(request.method.begin(), request.method.end(), IsTokenChar))
        return std::nullopt;
    if (request.target.empty() || std::any_of(request.target.begin(), request.target.end(),
                                              [](unsigned char c) { return c <= 32 || c >= 127; }))
        return std::nullopt;
    if (request.version != "HTTP/1.1" && request.version != "HTTP/1.0") return std::nullopt;
    for (;;) {
        const auto line = NextLine(rest);
        if (!line) return std::nullopt;
        if (line->empty()) break;
        // Tested before adding: header 64 is kept, a 65th refuses the whole head.
        if (request.headers.size() >= HttpRequest::kMaxHeaders) return std::nullopt;
        const std::size_t colon = line->find(':');
        if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
        const std::string_view name = line->substr(0, colon);
        // A folded line (one starting with a space) belongs to an obsolete form nobody needs here.
        if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return std::nullopt;
        const std::string_view value = Trim(line->substr(colon + 1));
        if (std::any_of(value.begin(), value.end(),
                        [](unsigned char c) { return (c < 32 && c != '\t') || c == 127; }))
            return std::nullopt;
        request.headers.emplace_back(Lower(name), std::string(value));
    }
    // Bytes past the blank line refuse the head, so the caller must cut at HeadEnd.
    if (!rest.empty()) return std::nullopt;
    return request;
}

}  // namespace server
