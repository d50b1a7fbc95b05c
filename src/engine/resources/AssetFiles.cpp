/*
 * Checks asset paths and reads whole files under a size limit. IsSafeAssetPath looks only at the
 * text and never at the disk, while ReadFileBytes takes its path as given, so the check has to
 * come first, as Resources does it.
 */
#include "engine/resources/AssetFiles.h"

#include <fstream>
#include <system_error>

namespace engine {

bool IsSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        // Only a whole component counts: "a/../b" is refused, "a..b/c" passes.
        if (path.substr(start, end - start) == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, size_t max_bytes,
                                                  std::string& error) {
    error.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read its size: " + ec.message();
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > max_bytes) {
        error = "larger than " + std::to_string(max_bytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file may shrink after its size was taken; a short read is refused rather than returned
    // with zeros at the end.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "read stopped short";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
