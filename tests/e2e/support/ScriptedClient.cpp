/*
 * Drives the network client from the calling thread and turns its callbacks into calls that wait
 * with a timeout. Poll runs the handlers set in the constructor, which fill inbox_ and set
 * connected_ and closed_; Next, NextAny and WaitClosed pump, look at that state and sleep a
 * millisecond between tries. The lobby and match handshakes are built from Connect, Send and Next.
 */
#include "support/ScriptedClient.h"

#include <thread>

#include "net/korvid/CKorvidEventManager.h"
#include "net/korvid/ClientService.h"

namespace testing_support {

Korvid::CPacket Message::Reader() const {
    // The packet is built anew on each call, so reading from it leaves the message's own
    // position-free bytes as they were.
    Korvid::CPacket packet(bytes, {});
    packet.pop_protocol_id();
    return packet;
}

ScriptedClient::ScriptedClient()
    : log_(base::LogLevel::Error), service_(std::make_unique<Korvid::ClientService>(log_)) {
    service_->add_message_handler([this](Korvid::CPacket& packet) {
        Message message;
        const auto& buffer = packet.buffer();
        // The little-endian size field does not count its own two bytes: 05 00 means 7 bytes in
        // all. The buffer can be longer than the message, so only that much is kept, and never
        // more than the buffer holds.
        const auto size = static_cast<size_t>(static_cast<uint16_t>(buffer[0] | (buffer[1] << 8)));
        message.bytes.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(
                                                                  std::min<size_t>(size + 2, buffer.size())));
        message.protocol = static_cast<int16_t>(buffer[2] | (buffer[3] << 8));
        inbox_.push_back(std::move(message));
    });
    service_->add_status_changed_handler([this](Korvid::NETWORK_EVENT event) {
        // Neither flag is ever cleared, so use one client per connection: a second Connect would
        // find connected_ set and return without waiting.
        if (event == Korvid::NETWORK_EVENT::connected) connected_ = true;
        if (event == Korvid::NETWORK_EVENT::disconnected) closed_ = true;
    });
}

ScriptedClient::~ScriptedClient() {
    service_->QuitDisconnect();
}

bool ScriptedClient::Connect(uint16_t port, std::chrono::milliseconds timeout) {
    service_->connects("127.0.0.1", port);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!connected_ && std::chrono::steady_clock::now() < deadline) {
        service_->Poll();
        if (!connected_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return connected_;
}

bool ScriptedClient::SendPacket(std::shared_ptr<Korvid::CPacket> packet) {
    return service_->send(std::move(packet));
}

void ScriptedClient::Pump() {
    // Polls until both queues are empty, so that a burst of messages is taken in one call.
    while (service_->event_manager().has_message() || service_->event_manager().has_event())
        service_->Poll();
}

std::optional<Message> ScriptedClient::Next(PROTOCOL protocol, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Pumping comes before the deadline check, so even a zero timeout finds what has already
        // arrived.
        Pump();
        for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
            if (!it->Is(protocol)) continue;
            Message found = std::move(*it);
            // Only the match is removed, so earlier messages with other ids keep their place for
            // later calls.
            inbox_.erase(it);
            return found;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::optional<Message> ScriptedClient::NextAny(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Pump();
        if (!inbox_.empty()) {
            Message found = std::move(inbox_.front());
            inbox_.pop_front();
            return found;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool ScriptedClient::WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!closed_ && std::chrono::steady_clock::now() < deadline) {
        // Messages that come before the close are put in inbox_ and can still be read afterwards.
        Pump();
        if (!closed_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return closed_;
}

// Needs a client that has not connected before. A failed connection, a version result other than 1
// and a missing or damaged reply all give 0.
int32_t ScriptedClient::RegisterAtLobby(uint16_t lobby_port) {
    if (!Connect(lobby_port)) return 0;
    Send(protocol::LobbyVersionCheck{});
    const auto version = Next(PROTOCOL::PROGRAM_VER_REQ);
    const auto result = version ? version->As<protocol::VersionResult>() : std::nullopt;
    if (!result || result->result != 1) return 0;
    Send(protocol::SerialRequest{});
    const auto serial = Next(PROTOCOL::FIRST_SN_REQ);
    const auto assigned = serial ? serial->As<protocol::SerialAssigned>() : std::nullopt;
    return assigned ? assigned->serial : 0;
}

bool ScriptedClient::EnterMatchServer(uint16_t match_port, const std::string& name, int32_t serial,
                                      uint8_t rank_image) {
    if (!Connect(match_port)) return false;
    protocol::MatchVersionCheck check;
    check.name = name;
    check.rank_image = rank_image;
    check.ranking = -1;
    check.serial = serial;
    Send(check);
    const auto version = Next(PROTOCOL::PROGRAM_VER_REQ);
    const auto result = version ? version->As<protocol::VersionResult>() : std::nullopt;
    // A missing or undecodable reply counts as a refusal, just like a result other than 1.
    return result && result->result == 1;
}

}  // namespace testing_support
