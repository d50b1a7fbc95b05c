#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the run with the failed condition's line, so a finding says which property broke.
#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (false)
