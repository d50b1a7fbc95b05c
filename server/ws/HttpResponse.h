#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// "Not Found" for 404 and so on; "Error" for a status it does not know.
std::string_view StatusText(int status);

// The head of a response that closes the connection after its body: status line, content type and
// length, `extra_headers` (whole lines, each ending in CRLF) and the blank line.
std::string ResponseHead(int status, std::string_view content_type, std::uintmax_t content_length,
                         std::string_view extra_headers = {});

// A whole short response with a one-line plain text body.
std::string TextResponse(int status, std::string_view text, std::string_view extra_headers = {});

}  // namespace server
