#include "net/korvid/CUserToken.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "net/korvid/CNetworkService.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/CPacketBufferManager.h"
#include "net/korvid/EndpointText.h"
#include "net/korvid/IPeer.h"

namespace Korvid {

CUserToken::CUserToken(asio::ip::tcp::socket socket, base::Log& log) : socket_(std::move(socket)), log_(log) {
    std::error_code error;
    remote_endpoint_ = socket_.remote_endpoint(error);
    deliver_ = [this](const MessageBytes& buffer) { on_message(buffer); };
    resolve_ = [this](std::span<const std::uint8_t> stream) { return resolve(stream); };
}

CUserToken::~CUserToken() {
    if (detached_handle_ >= 0) ::close(detached_handle_);
}

void CUserToken::set_peer(std::weak_ptr<IPeer> peer) {
    std::lock_guard lock(peer_mutex_);
    peer_ = std::move(peer);
}

std::shared_ptr<IPeer> CUserToken::peer() const {
    std::lock_guard lock(peer_mutex_);
    return peer_.lock();
}

void CUserToken::send(const CPacket& packet) {
    const CPacket* one = &packet;
    send(std::span<const CPacket* const>(&one, 1));
}

bool CUserToken::well_formed(const CPacket& packet) {
    return !packet.overflowed() && packet.position() >= Defines::HEADERSIZE + 2;
}

bool CUserToken::sendable(const CPacket& packet) const {
    if (well_formed(packet)) return true;
    if (packet.overflowed()) {
        log_.Warning("network: refused to send protocol " + std::to_string(packet.protocol_id()) + " to " +
                     EndpointText(remote_endpoint_) + ": its fields did not fit in " +
                     std::to_string(Defines::PACKET_BUFFER_SIZE) + " bytes");
        return false;
    }
    log_.Warning("network: refused to send a packet without a protocol id to " +
                 EndpointText(remote_endpoint_));
    return false;
}

void CUserToken::send(std::span<const CPacket* const> packets) {
    std::size_t valid = 0;
    std::size_t total = 0;
    std::array<std::uint8_t, StreamFraming::kMaxPrefix> prefix{};
    for (const CPacket* packet : packets) {
        if (!sendable(*packet)) continue;
        const std::size_t size = packet->written().size();
        total += size + (framing_ ? framing_->Prefix(size, prefix) : 0);
        ++valid;
    }
    if (valid == 0) return;

    std::lock_guard lock(cs_sending_queue);
    if (removed_.load() || socket_closed_) return;
    if (!send_in_flight_ && sending_queue_.empty() && pending_framing_.empty() &&
        total <= send_buffer_.size()) {
        // Nothing waits before these: they go straight from the caller's packets into one write, and
        // only what the socket does not take at once is copied into the queue.
        send_count_ = 0;
        send_offset_ = 0;
        send_batch_ = 0;
        send_framing_bytes_ = 0;
        for (const CPacket* packet : packets)
            if (well_formed(*packet)) append(*packet);
        send_in_flight_ = true;
        const WriteResult result = write_now();
        if (result == WriteResult::Done) {
            send_in_flight_ = false;
            return;
        }
        queue_copies(packets);
        send_batch_ = valid;
        if (result == WriteResult::Later) write_later();
        return;
    }
    queue_copies(packets);
    if (send_in_flight_) return;
    send_in_flight_ = true;
    start_send();
}

void CUserToken::queue_copies(std::span<const CPacket* const> packets) {
    for (const CPacket* packet : packets) {
        if (!well_formed(*packet)) continue;
        auto copy = CPacketBufferManager::pop();
        packet->copy_to(*copy);
        sending_queue_.push_back(std::move(copy));
    }
}

std::size_t CUserToken::append(const CPacket& packet) {
    const auto bytes = packet.written();
    std::array<std::uint8_t, StreamFraming::kMaxPrefix> prefix{};
    const std::size_t prefix_size = framing_ ? framing_->Prefix(bytes.size(), prefix) : 0;
    const std::size_t size = prefix_size + bytes.size();
    if (size > send_buffer_.size() - send_count_) return 0;
    std::uint8_t* at = send_buffer_.data() + send_count_;
    if (prefix_size > 0) std::memcpy(at, prefix.data(), prefix_size);
    at += prefix_size;
    std::memcpy(at, bytes.data(), bytes.size());
    // The size field as record_size writes it, without touching the caller's packet.
    const auto field = static_cast<std::uint16_t>(bytes.size() - Defines::HEADERSIZE);
    at[0] = static_cast<std::uint8_t>(field);
    at[1] = static_cast<std::uint8_t>(field >> 8);
    send_count_ += size;
    return size;
}

void CUserToken::set_framing(std::unique_ptr<StreamFraming> framing) {
    framing_ = std::move(framing);
}

void CUserToken::send_framing(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(cs_sending_queue);
    if (bytes.empty() || removed_.load() || socket_closed_) return;
    if (pending_framing_.size() + bytes.size() > kMaxPendingFraming) return;
    pending_framing_.insert(pending_framing_.end(), bytes.begin(), bytes.end());
    if (send_in_flight_) return;
    send_in_flight_ = true;
    start_send();
}

void CUserToken::fill_send_buffer() {
    // The head and as many whole packets after it as fit go out in one write: the bytes on the wire are
    // the same as one write per packet, in the same order, with far fewer system calls for bursts.
    // Framing bytes of their own (answers to the other side's framing) lead.
    send_count_ = 0;
    send_offset_ = 0;
    send_batch_ = 0;
    send_framing_bytes_ = pending_framing_.size();
    if (send_framing_bytes_ > 0)
        std::memcpy(send_buffer_.data(), pending_framing_.data(), send_framing_bytes_);
    send_count_ = send_framing_bytes_;
    for (const auto& packet : sending_queue_) {
        if (append(*packet) == 0) break;
        ++send_batch_;
    }
}

void CUserToken::release_sent_batch() {
    for (std::size_t i = 0; i < send_batch_ && !sending_queue_.empty(); ++i) {
        CPacket::destroy(std::move(sending_queue_.front()));
        sending_queue_.pop_front();
    }
    send_batch_ = 0;
    // The connection's removal may have dropped them meanwhile.
    const std::size_t sent_framing = std::min(send_framing_bytes_, pending_framing_.size());
    pending_framing_.erase(pending_framing_.begin(),
                           pending_framing_.begin() + static_cast<std::ptrdiff_t>(sent_framing));
    send_framing_bytes_ = 0;
}

CUserToken::WriteResult CUserToken::write_now() {
    const ssize_t written = ::send(handle(), send_buffer_.data() + send_offset_, send_count_ - send_offset_,
                                   MSG_DONTWAIT | MSG_NOSIGNAL);
    if (written == static_cast<ssize_t>(send_count_ - send_offset_)) return WriteResult::Done;
    if (written > 0) {
        send_offset_ += static_cast<std::size_t>(written);
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        return WriteResult::Failed;
    }
    return WriteResult::Later;
}

void CUserToken::write_later() {
    writing_async_ = true;
    asio::dispatch(socket_.get_executor(), [self = shared_from_this()] {
        std::lock_guard again(self->cs_sending_queue);
        self->write_pending();
    });
}

void CUserToken::start_send() {
    std::lock_guard lock(cs_sending_queue);
    // Writes that the socket takes at once complete here, on the calling thread, in a loop; only a write
    // it cannot take whole goes on asynchronously on the token's strand. Nothing else writes meanwhile:
    // send_in_flight_ is set and the lock is held, and the socket is closed only under this lock.
    while (!sending_queue_.empty() || !pending_framing_.empty()) {
        if (socket_closed_) return;
        fill_send_buffer();
        switch (write_now()) {
            case WriteResult::Done:
                release_sent_batch();
                continue;
            case WriteResult::Later:
                write_later();
                return;
            case WriteResult::Failed:
                // The queue stays as it is: a broken connection is removed by its receive side.
                return;
        }
    }
    send_in_flight_ = false;
}

void CUserToken::write_pending() {
    if (!attach()) {
        writing_async_ = false;
        return;
    }
    socket_.async_write_some(
        asio::buffer(send_buffer_.data() + send_offset_, send_count_ - send_offset_),
        [self = shared_from_this()](const std::error_code& error, std::size_t transferred) {
            self->process_send(error, transferred);
        });
}

void CUserToken::process_send(const std::error_code& error, std::size_t transferred) {
    std::lock_guard lock(cs_sending_queue);
    writing_async_ = false;
    if (error || transferred == 0 || (sending_queue_.empty() && pending_framing_.empty())) {
        // A failed send leaves the queue as it is: a broken connection is removed by its receive side.
        if (!error && transferred != 0) send_in_flight_ = false;
        move_if_idle();
        if (!error && loop_aside_.load()) detach();
        return;
    }
    send_offset_ += transferred;
    if (send_offset_ < send_count_) {
        // The socket took only part of the write: send the rest before anything else.
        writing_async_ = true;
        write_pending();
        return;
    }
    release_sent_batch();
    start_send();
    move_if_idle();
    // The write took the socket back into the reactor; a loop still standing aside gives it up again.
    if (loop_aside_.load()) detach();
}

void CUserToken::disconnect() {
    const auto strand = executor();
    asio::dispatch(strand, [self = shared_from_this(), strand] {
        {
            std::lock_guard lock(self->cs_sending_queue);
            // The connection moved to another strand meanwhile: close it there.
            if (self->socket_.get_executor() != strand) {
                self->disconnect();
                return;
            }
            // A framing's closing frame goes last, unless a write is still under way (it would cut in).
            if (self->framing_ && !self->send_in_flight_ && !self->socket_closed_) {
                const std::vector<std::uint8_t> farewell = self->framing_->Farewell();
                if (!farewell.empty()) {
                    [[maybe_unused]] const ssize_t written =
                        ::send(self->handle(), farewell.data(), farewell.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
                }
            }
            self->close_handle(true);
        }
        // A loop standing aside has no wait on the socket to fail: it must read again to end.
        self->resume_loop();
    });
}

int CUserToken::handle() {
    if (socket_closed_) return -1;
    return detached_handle_ >= 0 ? detached_handle_ : socket_.native_handle();
}

void CUserToken::close_handle(bool shutdown_first) {
    if (detached_handle_ >= 0) {
        if (shutdown_first) ::shutdown(detached_handle_, SHUT_WR);
        ::close(detached_handle_);
        detached_handle_ = -1;
        detached_.store(false);
    } else {
        std::error_code ignored;
        if (shutdown_first) socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        socket_.close(ignored);
    }
    socket_closed_ = true;
}

void CUserToken::detach() {
    // Out of the reactor, the socket's bytes wake only the owner. A write the reactor still carries
    // keeps it there (the loop still stands aside).
    std::lock_guard lock(cs_sending_queue);
    if (writing_async_ || socket_closed_ || detached_handle_ >= 0) return;
    std::error_code error;
    const auto protocol = socket_.local_endpoint(error).protocol();
    const int released = error ? -1 : socket_.release(error);
    if (error || released < 0) return;
    detached_handle_ = released;
    detached_.store(true);
    detached_protocol_ = protocol;
}

bool CUserToken::attach() {
    std::lock_guard lock(cs_sending_queue);
    if (socket_closed_) return false;
    if (detached_handle_ < 0) return true;
    std::error_code error;
    socket_.assign(*detached_protocol_, detached_handle_, error);
    if (error) {
        log_.Warning("network: could not watch the connection of " + EndpointText(remote_endpoint_) +
                     " again: " + error.message());
        ::close(detached_handle_);
        detached_handle_ = -1;
        detached_.store(false);
        socket_closed_ = true;
        return false;
    }
    detached_handle_ = -1;
    detached_.store(false);
    return true;
}

asio::ip::tcp::socket::executor_type CUserToken::executor() {
    std::lock_guard lock(cs_sending_queue);
    return socket_.get_executor();
}

void CUserToken::stop_receiving_for_move() {
    std::lock_guard lock(cs_sending_queue);
    receive_stopped_ = true;
    move_if_idle();
}

void CUserToken::move_if_idle() {
    if (move_target_ == nullptr || !receive_stopped_ || writing_async_) return;
    CNetworkService& target = *move_target_;
    move_target_ = nullptr;
    receive_stopped_ = false;
    attach();
    if (socket_closed_) {
        // Closed while the receive loop stood still: nothing will fail a receive, so remove it here.
        target.close_clientsocket(shared_from_this());
        return;
    }
    // The descriptor leaves this io_context's reactor and joins the target's; options and unread bytes
    // stay with it.
    std::error_code error;
    const auto protocol = remote_endpoint_.protocol();
    const auto handle = socket_.release(error);
    asio::ip::tcp::socket moved(asio::make_strand(target.io_context()));
    if (!error) moved.assign(protocol, handle, error);
    if (error) {
        log_.Warning("network: could not move the connection of " + EndpointText(remote_endpoint_) +
                     " to another thread: " + error.message());
        if (handle >= 0 && !moved.is_open()) ::close(handle);
        socket_closed_ = true;
        target.close_clientsocket(shared_from_this());
        return;
    }
    socket_ = std::move(moved);
    target.begin_receive(shared_from_this());
}

void CUserToken::close_socket() {
    std::lock_guard lock(cs_sending_queue);
    close_handle(false);
}

std::ptrdiff_t CUserToken::read_once(std::error_code& error) {
    // Under the send lock: the socket is closed only under it, so its descriptor cannot be closed (and
    // handed to another file) during the read.
    std::lock_guard lock(cs_sending_queue);
    if (socket_closed_) {
        error = asio::error::operation_aborted;
        return -1;
    }
    for (;;) {
        const ssize_t count = ::recv(handle(), receive_buffer_.data(), receive_buffer_.size(), MSG_DONTWAIT);
        if (count >= 0) return count;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            error = std::error_code(errno, asio::error::get_system_category());
        return -1;
    }
}

CUserToken::ReadResult CUserToken::read_available(const std::error_code& waited, CNetworkService& loop) {
    std::lock_guard reading(cs_receiving_);
    if (deferred_refusal_) return ReadResult::Ended;
    if (owner_reading_ && !waited && !deferred_error_) {
        stand_aside(loop);
        return ReadResult::Parked;
    }
    std::error_code error = deferred_error_ ? deferred_error_ : waited;
    for (;;) {
        if (error) {
            removal_reason_ = error == asio::error::eof ? std::string("closed by the other side")
                                                        : "closed: connection lost: " + error.message();
            return ReadResult::Ended;
        }
        const std::ptrdiff_t count = read_once(error);
        if (count == 0) {
            removal_reason_ = "closed by the other side";
            return ReadResult::Ended;
        }
        if (count < 0) {
            if (error) continue;
            return ReadResult::Open;  // all read: wait for more
        }
        if (!on_receive(
                std::span<const std::uint8_t>(receive_buffer_.data(), static_cast<std::size_t>(count))))
            return ReadResult::Ended;
        // A full buffer may have left more behind; anything less was all there was.
        if (static_cast<std::size_t>(count) < receive_buffer_.size()) return ReadResult::Open;
    }
}

void CUserToken::begin_owner_reading() {
    std::lock_guard reading(cs_receiving_);
    owner_reading_ = true;
    ++owner_reads_;
}

void CUserToken::end_owner_reading() {
    // The loop, if it stood aside, stays so while the owner goes on reading (check_owner).
    std::lock_guard reading(cs_receiving_);
    owner_reading_ = false;
}

void CUserToken::stand_aside(CNetworkService& loop) {
    parked_loop_ = &loop;
    loop_aside_.store(true);
    owner_reads_seen_ = owner_reads_;
    detach();
    if (!owner_timer_) owner_timer_.emplace(socket_.get_executor());
    owner_timer_->expires_after(kOwnerAway);
    owner_timer_->async_wait([self = shared_from_this()](const std::error_code& error) {
        if (!error) self->check_owner();
    });
}

void CUserToken::check_owner() {
    CNetworkService* loop = nullptr;
    {
        std::lock_guard reading(cs_receiving_);
        if (parked_loop_ == nullptr) return;
        if (owner_reading_ || owner_reads_ != owner_reads_seen_) {
            owner_reads_seen_ = owner_reads_;
            owner_timer_->expires_after(kOwnerAway);
            owner_timer_->async_wait([self = shared_from_this()](const std::error_code& error) {
                if (!error) self->check_owner();
            });
            return;
        }
        loop = std::exchange(parked_loop_, nullptr);
        loop_aside_.store(false);
    }
    loop->begin_receive(shared_from_this());
}

void CUserToken::resume_loop() {
    // A loop that is running may be the caller, inside its own read and holding cs_receiving_ (a peer
    // that disconnects from on_message): it must not take the lock again.
    if (!loop_aside_.load()) return;
    CNetworkService* loop = nullptr;
    {
        std::lock_guard reading(cs_receiving_);
        loop = std::exchange(parked_loop_, nullptr);
        loop_aside_.store(false);
    }
    if (loop != nullptr) loop->begin_receive(shared_from_this());
}

int CUserToken::descriptor() {
    std::lock_guard lock(cs_sending_queue);
    return handle();
}

bool CUserToken::receive_now() {
    // Blocking, not trying: a network thread that holds it is delivering what it read, which the caller
    // is about to look for.
    std::unique_lock reading(cs_receiving_);
    if (removed_.load() || deferred_refusal_ || deferred_error_) return false;
    ++owner_reads_;
    bool delivered = false;
    for (;;) {
        std::error_code error;
        const std::ptrdiff_t count = read_once(error);
        if (count < 0 && !error) return delivered;  // all read
        // The end of the stream or a failure is kept for the receive loop to report; a loop standing
        // aside must look now (a waiting one wakes for the socket's state).
        if (count <= 0) {
            deferred_error_ = count == 0 ? std::error_code(asio::error::eof) : error;
            reading.unlock();
            resume_loop();
            return delivered;
        }
        delivered = true;
        if (!on_receive(
                std::span<const std::uint8_t>(receive_buffer_.data(), static_cast<std::size_t>(count)))) {
            // The receive loop ends the connection: closing the socket wakes it.
            deferred_refusal_ = true;
            reading.unlock();
            disconnect();
            return delivered;
        }
        if (static_cast<std::size_t>(count) < receive_buffer_.size()) return delivered;
    }
}

bool CUserToken::on_receive(std::span<const std::uint8_t> chunk) {
    if (!framing_) return resolve(chunk);
    std::vector<std::uint8_t> reply;
    const StreamFraming::Unwrapped result = framing_->Unwrap(chunk, resolve_, reply);
    send_framing(reply);
    switch (result) {
        case StreamFraming::Unwrapped::ok:
            return true;
        case StreamFraming::Unwrapped::stopped:
            return false;
        case StreamFraming::Unwrapped::ended:
            removal_reason_ = "closed by the other side (" + framing_->fault() + ")";
            return false;
        case StreamFraming::Unwrapped::broken:
            break;
    }
    removal_reason_ = "closed: " + framing_->fault();
    log_.Warning("network: " + EndpointText(remote_endpoint_) + ": " + framing_->fault() +
                 "; closing the connection");
    return false;
}

bool CUserToken::resolve(std::span<const std::uint8_t> stream) {
    if (message_resolver_.on_receive(stream, deliver_)) return true;
    const std::string size = "a message size of " + std::to_string(message_resolver_.message_size()) +
                             " (allowed " + std::to_string(Defines::MIN_MESSAGE_SIZE) + " to " +
                             std::to_string(Defines::MAX_MESSAGE_SIZE) + ")";
    removal_reason_ = "closed: it sent " + size;
    log_.Warning("network: " + EndpointText(remote_endpoint_) + " sent " + size + "; closing the connection");
    return false;
}

void CUserToken::on_message(const MessageBytes& buffer) {
    if (auto owner = peer()) owner->on_message(buffer);
}

void CUserToken::on_removed() {
    if (removed_.exchange(true)) return;
    {
        std::lock_guard lock(cs_sending_queue);
        for (auto& packet : sending_queue_)
            CPacket::destroy(std::move(packet));
        sending_queue_.clear();
        pending_framing_.clear();
    }
    if (auto owner = peer()) owner->on_removed();
}

asio::ip::address CUserToken::remote_address() const {
    auto address = remote_endpoint_.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    return address;
}

std::size_t CUserToken::sending_queue_size() const {
    std::lock_guard lock(cs_sending_queue);
    return sending_queue_.size();
}

}  // namespace Korvid
