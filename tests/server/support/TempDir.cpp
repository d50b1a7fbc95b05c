/*
 * Makes a uniquely named folder when constructed and deletes it with its contents when destroyed.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace server_test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-server-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so afterwards the pattern holds the
    // real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // File errors land here instead of being thrown, since an exception leaving a destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace server_test
