#pragma once

#include <string>
#include <vector>

namespace history_support {

// The lines of a text file (a battle log), without their ends; none when it cannot be read.
std::vector<std::string> FileLines(const std::string& path);

}  // namespace history_support
