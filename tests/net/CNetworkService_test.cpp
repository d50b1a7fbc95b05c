#include "net/korvid/CNetworkService.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "net/korvid/CUserToken.h"
#include "support/Connect.h"
#include "support/Frames.h"
#include "support/RawSocket.h"
#include "support/Wait.h"

namespace {

using korvid_test::Bytes;
using korvid_test::Frame;
using korvid_test::WaitUntil;

// Notes the thread each message and the removal arrive on.
class ThreadNotingPeer : public korvid_test::RecordingPeer {
  public:
    void on_message(const Korvid::MessageBytes& buffer) override {
        {
            std::lock_guard lock(mutex_);
            threads_.push_back(std::this_thread::get_id());
        }
        RecordingPeer::on_message(buffer);
    }
    void on_removed() override {
        {
            std::lock_guard lock(mutex_);
            removed_on_ = std::this_thread::get_id();
        }
        RecordingPeer::on_removed();
    }
    std::vector<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    std::thread::id RemovedOn() const {
        std::lock_guard lock(mutex_);
        return removed_on_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::thread::id> threads_;
    std::thread::id removed_on_;
};

// Runs `work` on the service's thread and waits for it.
template <typename Work>
auto OnThreadOf(Korvid::CNetworkService& service, Work work) {
    std::packaged_task<decltype(work())()> task(std::move(work));
    auto result = task.get_future();
    asio::post(service.io_context(), [&task] { task(); });
    return result.get();
}

// A connection moved to another service while a write is still going on: the write ends where it
// began, every message still arrives once and in order (the one read before the move on the old thread,
// the rest on the new one), later sends go out, and the closing is seen on the new thread.
TEST(CNetworkService, AMovedConnectionKeepsItsOrderItsWriteAndItsClosing) {
    Korvid::CPacketBufferManager::initialize(512);
    korvid_test::CapturedLog captured;
    Korvid::CNetworkService from(captured.log);
    Korvid::CNetworkService to(captured.log);
    const auto from_thread = OnThreadOf(from, [] { return std::this_thread::get_id(); });
    const auto to_thread = OnThreadOf(to, [] { return std::this_thread::get_id(); });

    korvid_test::LoopbackServer server("127.0.0.1", 0, 4096);
    auto peer = std::make_shared<ThreadNotingPeer>();
    std::shared_ptr<Korvid::CUserToken> token;
    {
        auto opened = korvid_test::ConnectToken(
            from, captured.log, server.Endpoint(),
            [](Korvid::CUserToken& t) { t.socket().set_option(asio::socket_base::send_buffer_size(2048)); });
        ASSERT_TRUE(opened.has_value());
        token = opened->token;
        token->set_peer(peer);
    }
    auto far = server.Accept();
    ASSERT_TRUE(far.has_value());
    far->Send(Frame(1));
    ASSERT_TRUE(WaitUntil([&] { return peer->MessageCount() == 1; }));

    // Far more than the buffers hold, so the write goes on asynchronously.
    constexpr int kPackets = 300;
    const Bytes payload = korvid_test::Counting(900);
    Bytes expected;
    for (int i = 0; i < kPackets; ++i) {
        auto packet = Korvid::CPacket::create(static_cast<std::int16_t>(i));
        for (const auto byte : payload)
            packet->push(byte);
        token->send(*packet);
        Korvid::CPacket::destroy(std::move(packet));
        const Bytes frame = Frame(static_cast<std::int16_t>(i), payload);
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    ASSERT_TRUE(WaitUntil([&] { return token->sending_queue_size() > 1; }));
    OnThreadOf(from, [&] { from.move_token(token, to); });
    far->Send(Frame(2));
    ASSERT_TRUE(WaitUntil([&] { return peer->MessageCount() == 2; }));

    EXPECT_EQ(far->Read(expected.size()), expected);
    far->Send(korvid_test::Concat({Frame(3), Frame(4, {9})}));
    ASSERT_TRUE(WaitUntil([&] { return peer->MessageCount() == 4; }));
    EXPECT_EQ(peer->Messages(), (std::vector<Bytes>{Frame(1), Frame(2), Frame(3), Frame(4, {9})}));
    EXPECT_EQ(peer->Threads(),
              (std::vector<std::thread::id>{from_thread, from_thread, to_thread, to_thread}));

    auto late = Korvid::CPacket::create(77);
    late->push(std::uint8_t{5});
    token->send(*late);
    Korvid::CPacket::destroy(std::move(late));
    EXPECT_EQ(far->Read(5), Frame(77, {5}));

    far->Close();
    ASSERT_TRUE(WaitUntil([&] { return peer->Removed() == 1; }));
    EXPECT_EQ(peer->RemovedOn(), to_thread);
    EXPECT_TRUE(token->removed());
}

// A connection closed by its own side while it waits to move is removed once, all the same.
TEST(CNetworkService, AConnectionClosedWhileWaitingToMoveIsRemovedOnce) {
    korvid_test::CapturedLog captured;
    Korvid::CNetworkService from(captured.log);
    Korvid::CNetworkService to(captured.log);
    korvid_test::LoopbackServer server;
    auto peer = std::make_shared<ThreadNotingPeer>();
    auto opened = korvid_test::ConnectToken(from, captured.log, server.Endpoint());
    ASSERT_TRUE(opened.has_value());
    opened->token->set_peer(peer);
    auto far = server.Accept();
    ASSERT_TRUE(far.has_value());
    OnThreadOf(from, [&] { from.move_token(opened->token, to); });
    opened->token->disconnect();
    EXPECT_TRUE(far->WaitForClose());
    ASSERT_TRUE(WaitUntil([&] { return peer->Removed() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(peer->Removed(), 1);
}

}  // namespace
