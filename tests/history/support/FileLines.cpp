/*
 * Reads a text file line by line; a path that cannot be opened gives an empty list.
 */
#include "support/FileLines.h"

#include <fstream>

namespace history_support {

std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace history_support
