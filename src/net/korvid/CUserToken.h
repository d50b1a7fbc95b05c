#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/log.h"
#include "net/korvid/AsioConfig.h"
#include "net/korvid/CMessageResolver.h"
#include "net/korvid/Defines.h"
#include "net/korvid/StreamFraming.h"

namespace Korvid {

class CNetworkService;
class CPacket;
class IPeer;

// One open connection: its socket, its reassembler and its send queue. Made by CNetworkService when a
// connect or an accept completes; always held by std::shared_ptr (outstanding operations keep it
// alive). Receives, closing and unfinished writes run on the token's strand; `send` and `disconnect`
// may be called from any thread, and a send the socket takes at once is written on the calling thread
// (one write in flight at a time, in queue order). A token must not outlive the CNetworkService whose
// io_context its socket uses.
class CUserToken : public std::enable_shared_from_this<CUserToken> {
  public:
    // `socket` is connected and its executor is a strand of the service's io_context.
    CUserToken(asio::ip::tcp::socket socket, base::Log& log);
    ~CUserToken();
    CUserToken(const CUserToken&) = delete;
    CUserToken& operator=(const CUserToken&) = delete;

    // Attaches the owner that receives messages and the removal notice (held weakly: the owner keeps
    // the token, not the other way round). Safe from any thread.
    void set_peer(std::weak_ptr<IPeer> peer);
    std::shared_ptr<IPeer> peer() const;

    // Queues a private copy of the packet and starts sending when idle; the caller keeps its packet.
    // Refused (logged) when the packet overflowed; dropped once the connection is removed.
    void send(const CPacket& packet);
    // Queues copies of several packets at once: they leave in this order with nothing between them, in
    // one write when they fit the send buffer together (a server's echo and the turn list it implies).
    void send(std::span<const CPacket* const> packets);

    // Shuts the socket down for sending (an error there is ignored), then closes it. The outstanding
    // receive then ends, which removes the connection.
    void disconnect();

    // Wraps the packet stream in `framing` from here on (both ways); before the first receive only.
    void set_framing(std::unique_ptr<StreamFraming> framing);
    bool framed() const { return framing_ != nullptr; }
    // Writes bytes of the framing itself (a pong, a closing frame) ahead of the packets still queued.
    // Dropped when more than kMaxPendingFraming such bytes wait, or once the connection is removed.
    void send_framing(std::span<const std::uint8_t> bytes);

    // On a thread that would otherwise wait for the network thread (the game's, when it polls): reads
    // what has already arrived and delivers it here and now, without waiting, so that a reply needs no
    // wake-up of the network thread. Reads stay in stream order with the network thread's, which goes on
    // reading whenever this is not called; an end or a failure found here is left to it to report (it
    // is started again at once for that if it stands aside). When the network thread is reading at that
    // moment, this waits until it has delivered what it read. For a connection that is not moved.
    // True when it delivered anything.
    bool receive_now();
    // The socket's descriptor, to wait on (never to read or close): -1 once closed.
    int descriptor();
    // Between these two the owner's thread reads the socket itself (it waits on descriptor() and calls
    // receive_now): the network thread, should the socket wake it meanwhile, leaves the reading to it.
    // It then stands aside, with the socket out of its wait set, for as long as the owner keeps reading
    // (receive_now or another begin_owner_reading at least once per kOwnerAway), so that the owner's
    // waits wake no second thread; after that, or at an end, a failure or a disconnect, it reads again.
    // Bounded, as a wait between two frames is. For a connection that is not moved.
    void begin_owner_reading();
    void end_owner_reading();
    static constexpr std::chrono::milliseconds kOwnerAway{100};

    // Feeds one received chunk to the reassembler (through the framing, if any) and delivers every
    // completed message to the peer. False when the chunk held a malformed size field or broke or closed
    // the framing (logged); the connection must then end.
    bool on_receive(std::span<const std::uint8_t> chunk);
    // Passes a message to the peer; nothing when no peer is attached.
    void on_message(const MessageBytes& buffer);
    // Drops the send queue and tells the peer, once for the life of the token.
    void on_removed();

    // Address of the other side (IPv4-mapped IPv6 addresses given as IPv4), taken when the connection
    // opened, so it stays known after the socket closes.
    asio::ip::address remote_address() const;
    asio::ip::tcp::endpoint remote_endpoint() const { return remote_endpoint_; }
    bool removed() const { return removed_.load(); }
    // Why the connection ended, for the owner's log ("closed by the other side", "closed: connection
    // lost: ...", "closed: it sent a message size of ..."); set before on_removed, on the token's strand.
    const std::string& removal_reason() const { return removal_reason_; }
    void set_removal_reason(std::string reason) { removal_reason_ = std::move(reason); }
    // Packets waiting in the send queue, the one being sent included.
    std::size_t sending_queue_size() const;

    // For socket options (e.g. buffer sizes) from within the connected or accepted callback, before the
    // first receive starts; later only from the token's strand.
    asio::ip::tcp::socket& socket() { return socket_; }
    // The strand the connection's work runs on; a move (CNetworkService::move_token) changes it.
    asio::ip::tcp::socket::executor_type executor();

  private:
    friend class CNetworkService;

    // Waits until the socket has something to read (or has failed); the completion goes to `on_ready`.
    // A socket that stood aside and cannot go back into the reactor completes at once, as a wait on a
    // closed one would.
    template <typename Handler>
    void async_wait_readable(Handler&& on_ready) {
        if (detached_.load() && !attach()) {
            asio::post(socket_.get_executor(), [on_ready = std::forward<Handler>(on_ready)]() mutable {
                on_ready(asio::error::operation_aborted);
            });
            return;
        }
        socket_.async_wait(asio::socket_base::wait_read, std::forward<Handler>(on_ready));
    }
    // On the token's strand, after a wait of `loop`'s: reads and delivers what has arrived (also what
    // the owner's thread found and left behind, see receive_now). Ended: the connection must end
    // (removal_reason says why); parked: the owner is reading, and `loop` waits again once it is done.
    enum class ReadResult { Open, Parked, Ended };
    ReadResult read_available(const std::error_code& waited, CNetworkService& loop);
    // One non-blocking read into receive_buffer_: the byte count, 0 at the end of the stream, or -1 with
    // `error` set when the socket failed (left clear when nothing was there).
    std::ptrdiff_t read_once(std::error_code& error);
    // Standing aside for the owner's thread (see begin_owner_reading), on the token's strand with
    // cs_receiving_ held: takes the socket out of the reactor and looks again after kOwnerAway.
    void stand_aside(CNetworkService& loop);
    void check_owner();
    // Starts the receive loop again if it stands aside; any thread, without cs_sending_queue held (and
    // cs_receiving_ held only by the running loop itself).
    void resume_loop();
    // Takes the socket out of the reactor (unless a write is under way there) and puts it back; attach
    // is false once the socket is closed. On the token's strand; both take cs_sending_queue.
    void detach();
    bool attach();
    // The descriptor, in the reactor or not; -1 once closed. With cs_sending_queue held.
    int handle();
    // Shuts the socket down for sending (when asked) and closes it; with cs_sending_queue held.
    void close_handle(bool shutdown_first);
    // Closes the socket (on the strand); used once the connection is removed.
    void close_socket();
    // The receive loop has stopped for a move: the move happens now, or when the write in flight ends.
    void stop_receiving_for_move();
    // With a move asked for and no receive or write outstanding, hands the socket to the target's
    // io_context and lets the target's receive loop go on there. Called with cs_sending_queue held.
    void move_if_idle();

    // The reassembly of the packet stream itself.
    bool resolve(std::span<const std::uint8_t> stream);

    // Whether a packet may go on the wire; sendable also logs why not.
    static bool well_formed(const CPacket& packet);
    bool sendable(const CPacket& packet) const;

    // The send pump; each is called with cs_sending_queue held or takes it (it is re-entrant).
    enum class WriteResult { Done, Later, Failed };
    void start_send();
    void fill_send_buffer();
    // Adds the packet's bytes (after the framing's prefix, size field set) to the write in send_buffer_;
    // the bytes added, or 0 when they do not fit.
    std::size_t append(const CPacket& packet);
    // Private copies of the well-formed packets at the end of the queue.
    void queue_copies(std::span<const CPacket* const> packets);
    void release_sent_batch();
    // One non-blocking send of the rest of send_buffer_ on the calling thread: all of it left, the rest
    // must wait for the socket (write_later), or the connection is broken (its receive side removes it).
    WriteResult write_now();
    // Goes on with the rest of send_buffer_ asynchronously on the token's strand.
    void write_later();
    // Continues the write in send_buffer_ asynchronously; on the token's strand.
    void write_pending();
    void process_send(const std::error_code& error, std::size_t transferred);

    asio::ip::tcp::socket socket_;
    base::Log& log_;
    asio::ip::tcp::endpoint remote_endpoint_;
    std::array<std::uint8_t, Defines::PACKET_BUFFER_SIZE> receive_buffer_{};
    // Room for the largest packet with its framing prefix.
    std::array<std::uint8_t, Defines::PACKET_BUFFER_SIZE + StreamFraming::kMaxPrefix> send_buffer_{};
    // The write in flight: bytes in send_buffer_, how many are written, how many queued packets they hold,
    // and how many framing bytes lead them.
    std::size_t send_count_ = 0;
    std::size_t send_offset_ = 0;
    std::size_t send_batch_ = 0;
    std::size_t send_framing_bytes_ = 0;
    CMessageResolver message_resolver_;
    CMessageResolver::CompletionCallback deliver_;
    // None for a plain TCP connection.
    std::unique_ptr<StreamFraming> framing_;
    StreamFraming::StreamSink resolve_;

    // Held by whichever thread reads the socket and delivers what it read; taken before cs_sending_queue.
    std::mutex cs_receiving_;
    // The end of the stream, a failure of the socket, or a malformed message, that receive_now found;
    // the receive loop reports it. Both under cs_receiving_.
    std::error_code deferred_error_;
    bool deferred_refusal_ = false;
    // Under cs_receiving_: the owner reads (begin_owner_reading), and the loop that left it the reading.
    bool owner_reading_ = false;
    CNetworkService* parked_loop_ = nullptr;
    // Under cs_receiving_: how often the owner has read, and the count the parked loop last saw.
    std::uint64_t owner_reads_ = 0;
    std::uint64_t owner_reads_seen_ = 0;
    // Whether parked_loop_ is set, readable without the lock; written under it.
    std::atomic<bool> loop_aside_{false};
    // On the token's strand: when the parked loop looks whether the owner still reads.
    std::optional<asio::steady_timer> owner_timer_;

    mutable std::mutex peer_mutex_;
    std::weak_ptr<IPeer> peer_;

    mutable std::recursive_mutex cs_sending_queue;
    std::deque<std::shared_ptr<CPacket>> sending_queue_;
    // Framing bytes waiting to leave before the queued packets; a peer that keeps asking for answers
    // without reading them gets no more than this many.
    static constexpr std::size_t kMaxPendingFraming = 256;
    std::vector<std::uint8_t> pending_framing_;
    bool send_in_flight_ = false;
    // A write goes on asynchronously on the token's strand (write_pending to process_send).
    bool writing_async_ = false;
    // Where the connection moves (see CNetworkService::move_token), and whether its receive loop has
    // stopped for that; both under cs_sending_queue.
    CNetworkService* move_target_ = nullptr;
    bool receive_stopped_ = false;
    // Set, under cs_sending_queue, once the socket is closed: the caller-thread write must not touch it.
    bool socket_closed_ = false;
    // The descriptor while it is out of the reactor (socket_ is then not open), and its protocol; under
    // cs_sending_queue.
    int detached_handle_ = -1;
    std::optional<asio::ip::tcp> detached_protocol_;
    // Whether detached_handle_ is set, readable without the lock: a receive of a socket that never left
    // the reactor (every server connection) takes no lock for it.
    std::atomic<bool> detached_{false};
    std::atomic<bool> removed_{false};
    std::string removal_reason_;
};

}  // namespace Korvid
