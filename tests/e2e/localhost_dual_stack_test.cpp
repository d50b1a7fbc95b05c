// The game's default server address is "localhost", which a stock hosts file answers with ::1 first.
// Run in a private mount namespace whose /etc/hosts says exactly that: a server on its default bind
// is reached over ::1, and a game whose server listens on 127.0.0.1 only gets there after ::1 fails,
// saying which address failed and why.
#include <gtest/gtest.h>
#include <netdb.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "support/AutoplayClient.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHosts = "::1 localhost ip6-localhost ip6-loopback\n127.0.0.1 localhost\n";

// Enters a mount namespace of this process (and the programs it starts) whose /etc/hosts is kHosts.
// Empty when it worked, else why not.
std::string UseHostsFile(const std::string& folder) {
    // Root may unshare the mount namespace alone; anyone else needs a user namespace with it, which
    // the kernel grants only to a process that has started no thread yet (gtest has not).
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("unshare of the mount namespace is not permitted here: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    const std::string hosts = folder + "/hosts";
    std::ofstream(hosts) << kHosts;
    if (mount(hosts.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0)
        return std::string("cannot bind-mount a hosts file over /etc/hosts: ") + std::strerror(errno);
    return {};
}

// The first address the system resolver gives for "localhost", as text.
std::string FirstLocalhostAddress() {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo("localhost", nullptr, &hints, &found) != 0 || found == nullptr) return {};
    char text[NI_MAXHOST] = {};
    getnameinfo(found->ai_addr, found->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
    freeaddrinfo(found);
    return text;
}

class LocalhostFirstIpv6 : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        static ScratchFolder folder;
        problem_ = UseHostsFile(folder.path());
        if (problem_.empty() && FirstLocalhostAddress() != "::1")
            problem_ = "localhost does not resolve to ::1 first even with the hosts file (no IPv6 loopback?)";
    }
    void SetUp() override {
        if (!problem_.empty()) GTEST_SKIP() << problem_;
    }
    static AutoplaySetup ThroughLocalhost(const ServerProcess& server) {
        AutoplaySetup setup = OnlineSetup(server, "Dual", 5, 4.0);
        setup.host = "localhost";
        return setup;
    }
    static inline std::string problem_;
};

TEST_F(LocalhostFirstIpv6, DefaultBindIsReachedThroughLocalhost) {
    ServerProcess server({"--pace", "4"});
    ASSERT_TRUE(server.started()) << server.Log();
    EXPECT_TRUE(server.WaitForLog("lobby server listening on 127.0.0.1:", 1s)) << server.Log();
    EXPECT_TRUE(server.WaitForLog(" and [::1]:", 1s)) << server.Log();

    AutoplayClient game(ThroughLocalhost(server));
    ASSERT_TRUE(game.program().started());
    // Both connections arrive over ::1, the first address the name gives.
    EXPECT_TRUE(server.WaitForLog("lobby: connection 1 from [::1]:", 60s))
        << server.Log() << game.program().Err();
    EXPECT_TRUE(server.WaitForLog("match: connection 1 from [::1]:", 60s))
        << server.Log() << game.program().Err();
    EXPECT_EQ(game.program().Err().find("connect to"), std::string::npos) << game.program().Err();
    game.program().Kill();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

TEST_F(LocalhostFirstIpv6, AServerOnIpv4OnlyIsReachedAfterIpv6IsRefused) {
    ServerProcess server({"--pace", "4", "--bind", "127.0.0.1"});
    ASSERT_TRUE(server.started()) << server.Log();

    AutoplayClient game(ThroughLocalhost(server));
    ASSERT_TRUE(game.program().started());
    EXPECT_TRUE(server.WaitForLog("lobby: connection 1 from 127.0.0.1:", 60s))
        << server.Log() << game.program().Err();
    EXPECT_TRUE(server.WaitForLog("match: connection 1 from 127.0.0.1:", 60s))
        << server.Log() << game.program().Err();
    const std::string err = game.program().Err();
    const std::string lobby = std::to_string(server.lobby_port());
    EXPECT_NE(
        err.find("connect to [::1]:" + lobby + " failed: Connection refused; trying 127.0.0.1:" + lobby),
        std::string::npos)
        << err;
    game.program().Kill();
    EXPECT_EQ(server.Stop(), 0) << server.Log();
}

}  // namespace
}  // namespace testing_support
