/*
 * Checks how the lobby and match server addresses and the store address are read. ParseEndpoint is
 * tested alone with good and bad texts, where its second argument is the port used when the text
 * has none. Configure is then tested as a whole: built-in defaults come first, environment
 * variables replace them, and command line flags replace those. The tests that call Configure use
 * a fixture that isolates them from the environment of the process.
 */
#include "net/NetSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets or clears the three variables for one test and puts back what was there before.
class NetSettingsEnv : public testing::Test {
  public:
    NetSettingsEnv() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied because the pointer from getenv may not survive later changes to
            // the environment. An empty optional records that the variable was not set at all,
            // which differs from being set to an empty text.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NetSettingsEnv() override {
        // The constructor filled saved_ in the order of kNames, so the same index names the
        // variable and its old value. Keep both loops in step when adding a name.
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }

  protected:
    // The last argument lets setenv overwrite a value that is already there, so a test may set the
    // same variable repeatedly.
    static void Set(const char* name, const char* value) { setenv(name, value, 1); }

    static constexpr const char* kNames[] = {"NINEFOLD_LOBBY", "NINEFOLD_MATCH", "NINEFOLD_STORE_URL"};
    std::vector<std::optional<std::string>> saved_;
};

struct EndpointCase {
    const char* text;
    const char* host;  // nullptr: rejected
    uint16_t port;
};

// Ports 1 and 65535 are the accepted ends of the range. A text with several colons and no brackets
// is taken whole as an IPv6 host, so "::1" gets the fallback port 777 instead of port 1.
TEST(NetSettingsParse, EndpointForms) {
    const EndpointCase cases[] = {
        {"lobby.example:4000", "lobby.example", 4000},
        {"127.0.0.1:34201", "127.0.0.1", 34201},
        {"[::1]:34200", "::1", 34200},
        {"[fe80::1%lo]:65535", "fe80::1%lo", 65535},
        {"match.example", "match.example", 777},  // a bare host keeps the port it had
        {"[::1]", "::1", 777},
        {"::1", "::1", 777},  // a bare IPv6 address, written without brackets
        {"fe80::", "fe80::", 777},
        {"host:1", "host", 1},
    };
    for (const auto& c : cases) {
        const auto parsed = NetSettings::ParseEndpoint(c.text, 777);
        // Stops the test here on a rejected text, since the next lines read through the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->host, c.host) << c.text;
        EXPECT_EQ(parsed->port, c.port) << c.text;
    }
}

// A port needs plain digits from 1 to 65535, so signs, spaces, trailing letters, 0 and 65536 fail.
// A colon with nothing after it fails too and does not fall back to 34200. Brackets must be closed
// and hold an IPv6 address, which is why "[host.test]:80" is refused, and "host:80:90" is neither
// a host with a port nor an IPv6 address.
TEST(NetSettingsParse, BadValuesAreRejected) {
    const char* bad[] = {
        "",         ":34200",         "host:",   "host:0",   "host:65536", "host:99999999999",
        "host:abc", "host:12ab",      "host:-1", "host:+80", "host: 80",   "my host:80",
        "[::1",     "[::1]x",         "[::1]:",  "[]:80",    "[::1]:0",    "host:80:90",
        "a.b:c:d",  "[host.test]:80",
    };
    for (const char* text : bad)
        EXPECT_FALSE(NetSettings::ParseEndpoint(text, 34200).has_value()) << '"' << text << '"';
}

TEST_F(NetSettingsEnv, DefaultsAreThisMachine) {
    NetSettings settings;
    std::string error;
    ASSERT_TRUE(settings.Configure("", "", error)) << error;
    EXPECT_EQ(settings.lobby.host, "localhost");
    EXPECT_EQ(settings.lobby.port, 34201);
    EXPECT_EQ(settings.match.host, "localhost");
    EXPECT_EQ(settings.match.port, 34200);
    EXPECT_EQ(settings.store_url, "");
}

TEST_F(NetSettingsEnv, EnvironmentIsRead) {
    Set("NINEFOLD_LOBBY", "lobby.test:4101");
    Set("NINEFOLD_MATCH", "[::1]:4100");
    Set("NINEFOLD_STORE_URL", "https://store.test/app?id=1");
    NetSettings settings;
    std::string error;
    ASSERT_TRUE(settings.Configure("", "", error)) << error;
    EXPECT_EQ(settings.lobby.host, "lobby.test");
    EXPECT_EQ(settings.lobby.port, 4101);
    EXPECT_EQ(settings.match.host, "::1");
    EXPECT_EQ(settings.match.port, 4100);
    EXPECT_EQ(settings.store_url, "https://store.test/app?id=1");
}

TEST_F(NetSettingsEnv, FlagsWinOverTheEnvironment) {
    Set("NINEFOLD_LOBBY", "env-lobby.test:5001");
    Set("NINEFOLD_MATCH", "env-match.test:5000");
    NetSettings settings;
    std::string error;
    // The lobby flag carries its own port, so 6001 replaces 5001. The match flag has a host alone
    // and replaces just that half of the endpoint.
    ASSERT_TRUE(settings.Configure("flag-lobby.test:6001", "flag-match.test", error)) << error;
    EXPECT_EQ(settings.lobby.host, "flag-lobby.test");
    EXPECT_EQ(settings.lobby.port, 6001);
    // A flag without a port keeps the port the environment gave.
    EXPECT_EQ(settings.match.host, "flag-match.test");
    EXPECT_EQ(settings.match.port, 5000);
}

// Each row has one bad value, and the message must give the variable or flag it came from along
// with the text as written.
TEST_F(NetSettingsEnv, BadValuesNameTheirSource) {
    struct Case {
        const char* env_lobby;
        const char* env_match;
        const char* flag_lobby;
        const char* flag_match;
        const char* message;
    };
    const Case cases[] = {
        {"lobby.test:x", nullptr, "", "", "NINEFOLD_LOBBY address is not HOST:PORT: lobby.test:x"},
        {nullptr, "match.test:0", "", "", "NINEFOLD_MATCH address is not HOST:PORT: match.test:0"},
        {nullptr, nullptr, "a.test:70000", "", "--lobby address is not HOST:PORT: a.test:70000"},
        {nullptr, nullptr, "", "[::1", "--match address is not HOST:PORT: [::1"},
    };
    for (const auto& c : cases) {
        // The fixture clears the variables once per test, not once per row. Without this, the bad
        // lobby value of the first row would still be set in the later ones and produce the wrong
        // message. The cast gives both branches the type void, as the conditional operator needs.
        c.env_lobby ? Set("NINEFOLD_LOBBY", c.env_lobby) : (void)unsetenv("NINEFOLD_LOBBY");
        c.env_match ? Set("NINEFOLD_MATCH", c.env_match) : (void)unsetenv("NINEFOLD_MATCH");
        NetSettings settings;
        std::string error;
        EXPECT_FALSE(settings.Configure(c.flag_lobby, c.flag_match, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
