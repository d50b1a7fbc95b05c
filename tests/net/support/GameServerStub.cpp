/*
 * Runs a small server on the local machine that records what clients send and lets a test answer
 * or hang up. Accepted connections become Peer objects, which write messages and disconnects into
 * the stub under its mutex. Tests read that record through locked copies and counts, or wait for
 * it to grow. The free functions at the end build payloads and take received messages apart, with
 * the low byte first.
 */
#include "support/GameServerStub.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "net/korvid/CPacket.h"
#include "net/korvid/CUserToken.h"
#include "net/korvid/IPeer.h"

namespace net_test {

// Links one client's token to the stub. It holds a plain reference to its owner, so the stub must
// outlive the callbacks.
class GameServerStub::Peer : public Korvid::IPeer {
  public:
    Peer(GameServerStub& owner, std::shared_ptr<Korvid::CUserToken> token)
        : owner_(owner), token_(std::move(token)) {}

    void on_message(const Korvid::MessageBytes& buffer) override {
        std::lock_guard lock(owner_.mutex_);
        // Copies the bytes, so the record does not depend on the network buffer after this call.
        owner_.received_.emplace_back(buffer.Value.begin(), buffer.Value.end());
    }
    void on_removed() override {
        std::lock_guard lock(owner_.mutex_);
        ++owner_.disconnects_;
    }
    void send(const Korvid::CPacket& packet) override { token_->send(packet); }
    void disconnect() override { token_->disconnect(); }
    void process_user_operation(const Korvid::CPacket& /*packet*/) override {}

  private:
    GameServerStub& owner_;
    std::shared_ptr<Korvid::CUserToken> token_;
};

GameServerStub::GameServerStub() : service_(log_), listener_(service_, log_) {
    // Port 0 asks the system for a free port, so parallel test runs do not compete for a fixed
    // one.
    const bool listening =
        listener_.start("127.0.0.1", 0, [this](const std::shared_ptr<Korvid::CUserToken>& token) {
            auto peer = std::make_shared<Peer>(*this, token);
            token->set_peer(peer);
            std::lock_guard lock(mutex_);
            peers_.push_back(std::move(peer));
        });
    if (!listening) throw std::runtime_error("the test server cannot listen on 127.0.0.1");
}

GameServerStub::~GameServerStub() {
    // New clients are shut out first, so that peers_ is complete when its connections are closed.
    listener_.stop();
    {
        std::lock_guard lock(mutex_);
        for (const auto& peer : peers_)
            peer->disconnect();
    }
    // Runs the closing work, then no callback can reach this object any more.
    service_.stop();
}

std::vector<Bytes> GameServerStub::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::int16_t> GameServerStub::ReceivedIds() const {
    // Works on the copy from Received, so the mutex is not held while the ids are read.
    std::vector<std::int16_t> ids;
    for (const auto& message : Received())
        ids.push_back(IdOf(message));
    return ids;
}

std::size_t GameServerStub::ReceivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

std::size_t GameServerStub::CountOf(std::int16_t protocol_id) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& message : received_)
        if (IdOf(message) == protocol_id) ++count;
    return count;
}

// Counts the connections accepted so far. A closed one stays in peers_ and is counted by
// Disconnects as well.
int GameServerStub::Connections() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(peers_.size());
}

int GameServerStub::Disconnects() const {
    std::lock_guard lock(mutex_);
    return disconnects_;
}

bool GameServerStub::WaitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
    return korvid_test::WaitUntil([&] { return ReceivedCount() >= count; }, timeout);
}

// Goes to the client that connected last, and returns false without one or when the packet did not
// take the payload. The lock covers just the copy of the pointer, so callbacks can take the mutex
// during the send. True means the packet was handed over, not that it has arrived.
bool GameServerStub::Send(std::int16_t protocol_id, const Bytes& payload) {
    std::shared_ptr<Peer> peer;
    {
        std::lock_guard lock(mutex_);
        if (peers_.empty()) return false;
        peer = peers_.back();
    }
    Korvid::CPacket packet;
    packet.set_protocol(protocol_id);
    for (const std::uint8_t byte : payload)
        packet.push(byte);
    if (!packet.ok()) return false;
    peer->send(packet);
    return true;
}

void GameServerStub::CloseClient() {
    std::shared_ptr<Peer> peer;
    {
        std::lock_guard lock(mutex_);
        if (peers_.empty()) return;
        peer = peers_.back();
    }
    peer->disconnect();
}

void Put(Bytes& out, std::uint8_t value) {
    out.push_back(value);
}

void Put(Bytes& out, std::int16_t value) {
    // Going through the unsigned type makes the shift well defined for negative values. 300 is
    // written as 2C 01 and -2 as FE FF.
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

void Put(Bytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// The prefix counts bytes, not characters, so "abc" becomes 03 00 61 62 63. It is a signed 16-bit
// number, so the text must not exceed 32767 bytes.
void Put(Bytes& out, std::string_view text) {
    Put(out, static_cast<std::int16_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The first four bytes are the size and the id, so the id sits at index 2 and 3. Bytes 05 01 there
// give 5 + 256 = 261, and a message too short for the header gives -1.
std::int16_t IdOf(const Bytes& message) {
    if (message.size() < 4) return -1;
    return static_cast<std::int16_t>(message[2] | (message[3] << 8));
}

// A message with just the header and one too short for it both give an empty payload.
Bytes PayloadOf(const Bytes& message) {
    if (message.size() < 4) return {};
    return Bytes(message.begin() + 4, message.end());
}

}  // namespace net_test
