/*
 * Logs through a sink that writes to a temporary file, then reads the file back and checks what
 * arrived. One test reads after the writer has been destroyed, the other after a flush with the
 * writer still alive. Each closes the file itself, once it has let go of log and writer.
 */
#include "server/common/LogWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> LinesOf(std::FILE* file) {
    // A stream open for update must be flushed or repositioned between writing and reading.
    std::fflush(file);
    std::rewind(file);
    std::vector<std::string> lines;
    char buffer[512];
    // fgets keeps the newline, which the check on the last line relies on; a line over 511
    // characters would come back as several entries.
    while (std::fgets(buffer, sizeof buffer, file) != nullptr)
        lines.emplace_back(buffer);
    return lines;
}

// Lines logged from several threads all reach the file once the writer goes, each thread's in the
// order it logged them, formatted and escaped like the plain stderr sink.
TEST(LogWriter, EveryLineFromEveryThreadIsWrittenInOrderBeforeItGoes) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    {
        // Scoped so that the log and its hold on the writer end before the file is read.
        base::Log log;
        log.AddSink(std::make_shared<server::LogWriter>(file));
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&log, t] {
                for (int i = 0; i < kEach; ++i)
                    log.Info("thread " + std::to_string(t) + " line " + std::to_string(i));
            });
        for (auto& thread : threads)
            thread.join();
        // Logged after the joins, so it is the last line; its newline must be escaped or the count
        // of 4 * 500 + 1 = 2001 would be off.
        log.Warning("a name\nwith a newline");
    }
    const auto lines = LinesOf(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach + 1));
    std::vector<int> next(kThreads, 0);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        ASSERT_NE(line.find("Z [info] thread "), std::string::npos) << line;
        int thread = -1;
        int number = -1;
        std::istringstream rest(line.substr(line.find("thread ") + 7));
        std::string word;
        rest >> thread >> word >> number;
        ASSERT_GE(thread, 0);
        ASSERT_LT(thread, kThreads);
        EXPECT_EQ(number, next[static_cast<std::size_t>(thread)]) << line;
        next[static_cast<std::size_t>(thread)] = number + 1;
    }
    EXPECT_NE(lines.back().find("[warning] a name\\x0awith a newline\n"), std::string::npos) << lines.back();
    std::fclose(file);
}

TEST(LogWriter, FlushWaitsUntilEverythingLoggedIsWritten) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    auto writer = std::make_shared<server::LogWriter>(file);
    base::Log log;
    log.AddSink(writer);
    for (int i = 0; i < 100; ++i)
        log.Info("line " + std::to_string(i));
    writer->Flush();
    EXPECT_EQ(LinesOf(file).size(), 100u);
    // Log and test each hold the writer; both let go before the file closes.
    log.ClearSinks();
    writer.reset();
    std::fclose(file);
}

}  // namespace
