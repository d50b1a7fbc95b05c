/*
 * Builds HTTP/1.1 response text in memory and leaves the sending to the caller. TextResponse puts
 * a short body behind the head that ResponseHead writes, with the reason phrase taken from
 * StatusText.
 */
#include "server/ws/HttpResponse.h"

namespace server {

std::string_view StatusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 426:
            return "Upgrade Required";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

std::string ResponseHead(int status, std::string_view content_type, std::uintmax_t content_length,
                         std::string_view extra_headers) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + std::string(StatusText(status)) + "\r\n";
    head += "Content-Type: " + std::string(content_type) + "\r\n";
    head += "Content-Length: " + std::to_string(content_length) + "\r\n";
    // The browser takes each file for what its name says, and asks again after a new build.
    head += "X-Content-Type-Options: nosniff\r\nCache-Control: no-cache\r\nConnection: close\r\n";
    // Pasted in unchanged: if its last line lacked CRLF, the one added below would merely end that
    // line and the head would have no blank line.
    head += extra_headers;
    head += "\r\n";
    return head;
}

std::string TextResponse(int status, std::string_view text, std::string_view extra_headers) {
    // The newline joins before the size is taken, so Content-Length counts it: "Not Found" gives
    // 10.
    const std::string body = std::string(text) + "\n";
    return ResponseHead(status, "text/plain; charset=utf-8", body.size(), extra_headers) + body;
}

}  // namespace server
