#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/BackgroundProgram.h"
#include "support/ServerProcess.h"

namespace testing_support {

// How one headless game is run: it plays online through its own screens as a person would.
struct AutoplaySetup {
    std::string name;
    uint64_t seed = 1;
    // Game seconds per wall second; must match the server's --pace.
    double rate = 4.0;
    // The servers' host as the game is given it ("localhost" is looked up like any name).
    std::string host = "127.0.0.1";
    uint16_t lobby_port = 0;
    uint16_t match_port = 0;
    bool online = true;
    // The profile folder; empty: a fresh one in the client's folder.
    std::string profile;
    std::vector<std::string> extra_args;  // --invite NAME, --frames N ...
    std::vector<std::string> env;
    // False: the game plays in a window (on the display `env` names).
    bool headless = true;
};

// The rate as a flag's value, for the game's --rate and the server's matching --pace.
std::string RateArgument(double rate);

// An online player of that name and seed against that server's lobby and match ports.
AutoplaySetup OnlineSetup(const ServerProcess& server, const std::string& name, uint64_t seed, double rate);

// `ninefold [--headless] --autoplay [--online] --matches 1` with a profile and a battle log of its own in
// a fresh folder, started at once in the background.
class AutoplayClient {
  public:
    explicit AutoplayClient(const AutoplaySetup& setup);

    BackgroundProgram& program() { return program_; }
    // The name the game types when it asks for one.
    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_.path(); }
    const std::string& battle_log_path() const { return battle_log_; }
    // The battle log so far, one event per line (a line that is not JSON fails the test).
    std::vector<nlohmann::json> BattleLog() const;
    // The battle log as written so far (its last line may still be incomplete).
    std::string BattleLogText() const;

  private:
    static std::vector<std::string> Arguments(const AutoplaySetup& setup, const std::string& folder);

    std::string name_;
    ScratchFolder folder_;
    std::string battle_log_;
    BackgroundProgram program_;
};

}  // namespace testing_support
