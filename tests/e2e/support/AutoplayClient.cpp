/*
 * Turns an AutoplaySetup into a command line, starts the ninefold program with it as the client is
 * constructed, and reads the battle log back from disk. The log's path is put together twice, in
 * the constructor for reading and in Arguments() for the program's --log, and the two must stay
 * equal.
 */
#include "support/AutoplayClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/process.h"

namespace testing_support {

// Stream formatting drops trailing zeros: 4.0 becomes "4" and 2.5 stays "2.5".
std::string RateArgument(double rate) {
    std::ostringstream text;
    text << rate;
    return text.str();
}

std::vector<std::string> AutoplayClient::Arguments(const AutoplaySetup& setup, const std::string& folder) {
    std::vector<std::string> args = {"--autoplay"};
    if (setup.headless) args.insert(args.begin(), "--headless");
    if (setup.online) args.push_back("--online");
    const std::vector<std::string> common = {
        "--matches", "1",
        "--profile", setup.profile.empty() ? folder + "/profile" : setup.profile,
        "--name",    setup.name,
        "--seed",    std::to_string(setup.seed),
        "--rate",    RateArgument(setup.rate),
        "--lobby",   setup.host + ":" + std::to_string(setup.lobby_port),
        "--match",   setup.host + ":" + std::to_string(setup.match_port),
        "--log",     folder + "/battle.jsonl"};
    args.insert(args.end(), common.begin(), common.end());
    args.insert(args.end(), setup.extra_args.begin(), setup.extra_args.end());
    return args;
}

AutoplaySetup OnlineSetup(const ServerProcess& server, const std::string& name, uint64_t seed, double rate) {
    AutoplaySetup setup;
    setup.name = name;
    setup.seed = seed;
    setup.rate = rate;
    setup.lobby_port = server.lobby_port();
    setup.match_port = server.match_port();
    return setup;
}

// Members are initialised in the order the class declares them, so folder_ must stay declared
// before battle_log_ and program_, which use its path.
AutoplayClient::AutoplayClient(const AutoplaySetup& setup)
    : name_(setup.name),
      battle_log_(folder_.path() + "/battle.jsonl"),
      program_(BuiltProgram("ninefold"), Arguments(setup, folder_.path()), setup.env) {}

std::string AutoplayClient::BattleLogText() const {
    std::ifstream in(battle_log_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> AutoplayClient::BattleLog() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(battle_log_);
    std::string line;
    // A bad line fails the test but reading goes on. While the game still writes, its last line
    // may be cut short and count as bad, so call this after the program has ended.
    while (std::getline(in, line)) {
        try {
            events.push_back(nlohmann::json::parse(line));
        } catch (const nlohmann::json::exception& error) {
            ADD_FAILURE() << "battle log line is not JSON: " << line << " (" << error.what() << ")";
        }
    }
    return events;
}

}  // namespace testing_support
