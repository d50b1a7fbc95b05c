#include "server/common/RandomNumbers.h"

#include <sodium.h>

#include <cstdlib>
#include <limits>

namespace server {
namespace {

void EnsureSodium() {
    // sodium_init may be called any number of times, from any thread.
    static const int ready = sodium_init();
    if (ready < 0) std::abort();  // no secure generator: nothing drawn here could be trusted
}

}  // namespace

int32_t RandomPositive31() {
    EnsureSodium();
    return static_cast<int32_t>(randombytes_uniform(std::numeric_limits<int32_t>::max())) + 1;
}

uint32_t RandomBelow(uint32_t bound) {
    if (bound == 0) return 0;
    EnsureSodium();
    return randombytes_uniform(bound);
}

std::string RandomToken() {
    EnsureSodium();
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    sodium_memzero(bytes, sizeof bytes);
    return std::string(hex, sizeof bytes * 2);
}

}  // namespace server
