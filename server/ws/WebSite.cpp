/*
 * Turns a request target into an answer: a file below the root, the generated servers.json, or a
 * short error text. Find first has RelativePath judge the target as text alone, without touching
 * the disk, then resolves the result on disk and checks where it really lies. File contents are
 * not read here; the answer carries the path, size and type. The root is set in the constructor
 * and read without a lock, while the ports can change during lookups and are guarded by
 * ports_mutex_.
 */
#include "server/ws/WebSite.h"

#include <array>
#include <optional>
#include <system_error>
#include <utility>

#include "base/numbers.h"

namespace server {
namespace {

constexpr std::string_view kServersFile = "servers.json";

// Percent-decoding of a path; none when an escape is malformed.
std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the '%': "%4" is refused (0 + 2 >= 2), while "%41" passes and
        // gives 4 * 16 + 1 = 65, an 'A'.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = base::HexDigitValue(text[i + 1]);
        const int low = base::HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step passes the '%'. Decoding happens once, so
        // "%2541" becomes "%41" and stays that way.
        i += 2;
    }
    return out;
}

WebSite::Answer Error(int status, std::string text) {
    WebSite::Answer answer;
    answer.status = status;
    answer.content_type = "text/plain; charset=utf-8";
    answer.body = std::move(text) + "\n";
    return answer;
}

}  // namespace

WebSite::Answer WebSite::NotFound() {
    return Error(404, "not found");
}

WebSite::WebSite(const std::filesystem::path& root) {
    if (root.empty()) return;
    std::error_code error;
    // Links in the root are resolved here because Find compares it with canonical file paths. If
    // that fails, for instance because the folder does not exist, the plain absolute path is kept
    // instead.
    root_ = std::filesystem::canonical(root, error);
    if (error) root_ = std::filesystem::absolute(root, error).lexically_normal();
}

void WebSite::SetServerPorts(uint16_t lobby_port, uint16_t match_port) {
    // Both ports change under one lock, so Find cannot pair a new lobby port with an old match
    // port.
    std::lock_guard lock(ports_mutex_);
    lobby_port_ = lobby_port;
    match_port_ = match_port;
}

std::string_view WebSite::ContentType(const std::filesystem::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".otf", "font/otf"},
        {".ttf", "font/ttf"},
        {".woff2", "font/woff2"},
    }};
    // The match is exact and case-sensitive, dot included: "a.PNG" gets the fallback type.
    const std::string extension = file.extension().string();
    for (const auto& [known, type] : kTypes)
        if (extension == known) return type;
    return "application/octet-stream";
}

WebSite::Relative WebSite::RelativePath(std::string_view target) {
    // The query is cut off before decoding, so an escaped "%3F" stays part of the name:
    // "/a%3Fb?v=2" names "a?b".
    const std::size_t query = target.find_first_of("?#");
    const std::string_view path = target.substr(0, query);
    if (!path.starts_with('/')) return {{}, 400};
    // The checks below run on the decoded text, so "%2e%2e" is caught as ".." and "%2F" separates
    // segments like a plain slash.
    const std::optional<std::string> decoded = Decode(path);
    if (!decoded || decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos)
        return {{}, 400};
    std::filesystem::path relative;
    std::string_view rest = *decoded;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Leading, doubled and trailing slashes give empty segments, which are dropped.
        if (segment.empty()) continue;
        if (segment == "." || segment == "..") return {{}, 400};
        // Hidden names (.git, an editor's files) are not part of a build.
        if (segment.front() == '.') return {{}, 404};
        relative /= std::string(segment);
    }
    // "/" gives "index.html" and "/docs/" gives "docs/index.html"; "/docs" stays "docs", which
    // Find answers with 404 if it is a folder.
    if (relative.empty() || decoded->ends_with('/')) relative /= "index.html";
    return {relative, 200};
}

WebSite::Answer WebSite::Find(std::string_view target) const {
    const Relative relative = RelativePath(target);
    if (relative.status == 400) return Error(400, "not a path of this site");
    if (relative.status != 200 || root_.empty()) return NotFound();
    // Tested before the disk, so a real servers.json at the top of the root is hidden by this one;
    // "/a/servers.json" is looked up as an ordinary file.
    if (relative.path == kServersFile) {
        std::lock_guard lock(ports_mutex_);
        Answer answer;
        answer.status = 200;
        answer.content_type = "application/json";
        answer.body = "{\"lobby\": " + std::to_string(lobby_port_) +
                      ", \"match\": " + std::to_string(match_port_) + "}\n";
        return answer;
    }
    // The file as the system finds it, every link followed: it must still lie inside the root.
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(root_ / relative.path, error);
    if (error) return Error(404, "not found");
    // Compared by path component, not by text prefix: with root /srv/web, the file /srv/web2/x
    // becomes "../web2/x" and is refused, although the strings begin alike.
    const std::filesystem::path inside = file.lexically_relative(root_);
    if (inside.empty() || *inside.begin() == "..") return Error(403, "outside the site");
    if (!std::filesystem::is_regular_file(file, error)) return Error(404, "not found");
    Answer answer;
    answer.status = 200;
    answer.file = file;
    // The file can vanish between these calls; the error code turns that into a 404 instead of an
    // exception.
    answer.size = std::filesystem::file_size(file, error);
    if (error) return Error(404, "not found");
    answer.content_type = std::string(ContentType(file));
    return answer;
}

}  // namespace server
