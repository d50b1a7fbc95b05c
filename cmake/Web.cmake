# The browser build (emscripten). Emscripten's sysroot holds only its own libraries, so
# the header-only Debian libraries the game uses are reached through a folder of links
# to their headers (never copied), and the libraries with no wasm build among Debian's
# packages (SDL2 and its companions, libepoxy, libsodium, SQLite) are not used: the web
# backend draws with WebGL 2 and the browser's own APIs, and no server is built.
set(NINEFOLD_HOST_INCLUDE /usr/include CACHE PATH "Where the Debian header-only libraries are")
set(host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_headers})
foreach(entry asio asio.hpp glm nlohmann CLI stb)
  if(NOT EXISTS ${NINEFOLD_HOST_INCLUDE}/${entry})
    message(FATAL_ERROR "the web build needs ${NINEFOLD_HOST_INCLUDE}/${entry} (run scripts/setup)")
  endif()
  file(CREATE_LINK ${NINEFOLD_HOST_INCLUDE}/${entry} ${host_headers}/${entry} SYMBOLIC)
endforeach()

add_library(nf_host_headers INTERFACE)
target_include_directories(nf_host_headers SYSTEM INTERFACE ${host_headers})
foreach(name glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 PkgConfig::STB)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES nf_host_headers)
endforeach()

# C++ exceptions as WebAssembly exceptions (emscripten ignores them unless told).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# LLVM 14's coroutines live in std::experimental (see engine/core/routine.h), which it
# warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)
