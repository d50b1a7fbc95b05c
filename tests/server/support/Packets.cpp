/*
 * Finishes a built packet by recording its size, then wraps the written bytes in a new packet that
 * can be read from the start.
 */
#include "support/Packets.h"

namespace server_test {

Korvid::CPacket& Incoming::Received() {
    if (!received_) {
        builder_->record_size();
        received_ = std::make_unique<Korvid::CPacket>(builder_->written(), std::weak_ptr<Korvid::IPeer>());
        received_->pop_protocol_id();
    }
    return *received_;
}

std::vector<uint8_t> Incoming::Framed() {
    // Called so that the size is recorded before the bytes are copied.
    Received();
    const auto bytes = builder_->written();
    return {bytes.begin(), bytes.end()};
}

Korvid::CPacket ReadBack(const Korvid::CPacket& sent) {
    Korvid::CPacket copy;
    sent.copy_to(copy);
    copy.record_size();
    return Korvid::CPacket(copy.written(), std::weak_ptr<Korvid::IPeer>());
}

}  // namespace server_test
