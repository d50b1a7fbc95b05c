// Replay files (and the match histories inside them) read from any bytes: a file either reads whole or
// is refused with a reason, and what reads whole writes back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "battle/rules/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    replay::Replay read;
    std::string error;
    if (!replay::Decode(bytes, read, error)) {
        FUZZ_CHECK(!error.empty());
        history::MatchHistory h;
        std::string history_error;
        if (!history::Decode(bytes, h, history_error)) FUZZ_CHECK(!history_error.empty());
        return 0;
    }
    replay::Replay again;
    FUZZ_CHECK(replay::Decode(replay::Encode(read), again, error));
    FUZZ_CHECK(again == read);
    return 0;
}
