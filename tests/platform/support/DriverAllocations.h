#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

// While one lives, allocations are not reported as leaks: SDL's D-Bus connection and
// the GL driver (which compiles its shaders as it first draws) keep memory past the
// end of the program that it cannot free. Only the tests that open windows hold one;
// the rest of this folder still finds the engine's own leaks.
class DriverAllocations {
  public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace testing_support
