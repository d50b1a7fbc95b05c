#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int exit_code = -1;  // -1 when killed or not started
    bool timed_out = false;
    std::string out;
    std::string err;
};

// Runs a program (no shell) with arguments and extra environment entries
// ("NAME=value"), waits at most `timeout_s`, and captures both output streams.
ProcessResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, double timeout_s = 60.0);

// Path of a program built in this build tree (NINEFOLD_BIN).
std::string BuiltProgram(const std::string& name);

}  // namespace testing_support
