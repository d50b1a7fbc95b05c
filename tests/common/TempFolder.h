#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when the
// object goes, even if a test left parts of it read-only.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, std::string_view data);
// Permission bits of a file or folder (st_mode & 07777).
mode_t FileMode(const std::filesystem::path& file);

}  // namespace testing_support
