/*
 * Accepts loopback connections, replies to version checks and records the traffic for a test to
 * inspect. The listener's callback wraps each accepted token in a Peer, which copies incoming
 * bytes into a Message and passes it to OnMessage. That method replies if needed, then stores the
 * message and wakes the threads blocked in WaitFor. The peer list and the received messages are
 * shared between callbacks and the test, so both are touched only under mutex_.
 */
#include "support/FakeGameServer.h"

#include "net/korvid/CListener.h"
#include "net/korvid/CNetworkService.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CUserToken.h"
#include "net/korvid/IPeer.h"
#include "protocol/Messages.h"

namespace testing_support {

// The server side of one accepted connection: hands each message to the fake server.
class FakeGameServer::Peer : public Korvid::IPeer {
  public:
    Peer(FakeGameServer& server, std::weak_ptr<Korvid::CUserToken> token)
        : server_(server), token_(std::move(token)) {}

    void on_message(const Korvid::MessageBytes& buffer) override {
        Message message;
        message.bytes.assign(buffer.Value.begin(), buffer.Value.end());
        // The id is little-endian in bytes 2 and 3, after the two-byte size: 34 12 there gives
        // 0x1234. A shorter message is still recorded, with protocol left at 0.
        if (message.bytes.size() >= 4)
            message.protocol = static_cast<int16_t>(message.bytes[2] | (message.bytes[3] << 8));
        if (auto token = token_.lock()) server_.OnMessage(token, std::move(message));
    }
    void on_removed() override {}
    void send(const Korvid::CPacket& packet) override {
        if (auto token = token_.lock()) token->send(packet);
    }
    void disconnect() override {
        if (auto token = token_.lock()) token->disconnect();
    }
    void process_user_operation(const Korvid::CPacket&) override {}

    std::shared_ptr<Korvid::CUserToken> token() const { return token_.lock(); }

  private:
    FakeGameServer& server_;
    // Weak, because peers_ holds each Peer until the server is destroyed and must not keep its
    // token alive that long.
    std::weak_ptr<Korvid::CUserToken> token_;
};

FakeGameServer::FakeGameServer(uint8_t version_result, uint16_t port)
    : version_result_(version_result),
      log_(base::LogLevel::Error),
      service_(std::make_unique<Korvid::CNetworkService>(log_)),
      listener_(std::make_unique<Korvid::CListener>(*service_, log_)) {
    const bool started =
        listener_->start("127.0.0.1", port, [this](const std::shared_ptr<Korvid::CUserToken>& token) {
            auto peer = std::make_shared<Peer>(*this, token);
            token->set_peer(peer);
            std::lock_guard lock(mutex_);
            peers_.push_back(std::move(peer));
            changed_.notify_all();
        });
    // On failure port_ stays 0, which is what listening() tests.
    if (started) port_ = listener_->port();
}

FakeGameServer::~FakeGameServer() {
    listener_->stop();
    {
        std::lock_guard lock(mutex_);
        for (const auto& peer : peers_)
            peer->disconnect();
    }
    // mutex_ is free again here, so a handler waiting for it in OnMessage can finish.
    service_->stop();
    // The tokens go before the service whose io_context they use.
    std::lock_guard lock(mutex_);
    peers_.clear();
}

void FakeGameServer::OnMessage(const std::shared_ptr<Korvid::CUserToken>& token, Message message) {
    if (message.Is(PROTOCOL::PROGRAM_VER_REQ)) {
        Korvid::CPacket reply;
        reply.set_protocol(protocol::VersionResult::kId);
        protocol::Write(reply, protocol::VersionResult{version_result_});
        // Replying before the message is stored means that once WaitFor sees a version check, its
        // reply has already been handed to the token.
        token->send(reply);
    }
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(message));
    changed_.notify_all();
}

// Counts connections accepted so far, not those still open: on_removed leaves peers_ alone.
int FakeGameServer::connections() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(peers_.size());
}

std::vector<Message> FakeGameServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool FakeGameServer::WaitFor(PROTOCOL protocol, std::chrono::milliseconds timeout, int count) const {
    std::unique_lock lock(mutex_);
    // Counts from the first message ever received, so earlier arrivals satisfy the wait at once;
    // to wait for another one, raise `count`.
    return changed_.wait_for(lock, timeout, [&] {
        int found = 0;
        for (const Message& message : received_)
            found += message.Is(protocol) ? 1 : 0;
        return found >= count;
    });
}

}  // namespace testing_support
