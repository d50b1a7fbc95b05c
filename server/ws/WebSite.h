#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

// The web build's files, served read-only from one folder (--web-root) over plain HTTP GET and HEAD
// on the WebSocket ports, and `servers.json`, which tells the page the WebSocket ports of the lobby
// and match servers of this process. A path names a file below the folder and nothing else: "." and
// ".." segments, hidden names, backslashes and NUL bytes are refused, and a symbolic link that leads
// out of the folder is refused too. Used from several threads.
class WebSite {
  public:
    // `root` empty: no files (every request but the WebSocket's is answered 404).
    explicit WebSite(const std::filesystem::path& root);

    bool serves_files() const { return !root_.empty(); }
    const std::filesystem::path& root() const { return root_; }

    // The WebSocket ports the page connects to (0: that server does not run here).
    void SetServerPorts(uint16_t lobby_port, uint16_t match_port);

    // What to answer for a request target ("/", "/ninefold.wasm?v=2"): a file, a body, or an error.
    struct Answer {
        int status = 404;
        std::string content_type;
        std::filesystem::path file;  // set for a file
        std::uintmax_t size = 0;
        std::string body;  // set for servers.json and errors
    };
    Answer Find(std::string_view target) const;
    static Answer NotFound();

    // The content type of a file by its name's extension.
    static std::string_view ContentType(const std::filesystem::path& file);
    // The path below the root a target names ("index.html" for "/"), or none with the status to
    // answer (400 for a malformed or climbing path, 404 for a hidden name).
    struct Relative {
        std::filesystem::path path;
        int status = 200;
    };
    static Relative RelativePath(std::string_view target);

  private:
    std::filesystem::path root_;
    mutable std::mutex ports_mutex_;
    uint16_t lobby_port_ = 0;
    uint16_t match_port_ = 0;
};

}  // namespace server
