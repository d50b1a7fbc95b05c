#pragma once

// Every file of the project includes asio through this header. Asio decides at its first inclusion how it
// allocates (aligned_alloc or not) from macros the standard library defines, so a file that included
// <asio.hpp> before any standard header would build a different asio than its neighbours: objects would
// free with another function than the one that allocated. A standard header first makes every file agree.
#include <cstddef>
#include <cstdlib>
#include <new>

#include <asio.hpp>

#if defined(_GLIBCXX_HAVE_ALIGNED_ALLOC) && !defined(ASIO_HAS_STD_ALIGNED_ALLOC)
#error "asio was included before net/korvid/AsioConfig.h: include it through this header only"
#endif
