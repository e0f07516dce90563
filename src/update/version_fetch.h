#pragma once
// Asking a web server for the latest version number: a plain HTTP/1.0 GET over a connection of our
// own, the answer read into a small buffer, and the first three characters of its body returned.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Only the start of the answer matters; the rest is cut off.
inline constexpr size_t kResponseBufferSize = 2048;
// How long the whole fetch may take (name lookup, connection, request and answer), and the step in
// which we look for data.
inline constexpr std::chrono::milliseconds kFetchLimit{10000};
inline constexpr std::chrono::milliseconds kFetchWaitStep{20};

struct UpdateAddress {
  std::string host;        // as looked up: "tarnwick.example", "127.0.0.1", "::1"
  std::string hostHeader;  // as the Host line names it: the host, an IPv6 address in brackets
  uint16_t port = 80;
  std::string path;  // "/" and the address's path part
};

// "http://host:port/path", with or without the scheme; the port is 80 when none is named. Nothing
// for an address without a host, with a port that is not a number from 1 to 65535, or with an IPv6
// address outside brackets.
std::optional<UpdateAddress> SplitUpdateUrl(std::string_view url);

// The request lines, each ended by CR LF, and the empty line that ends the request.
std::string VersionRequest(const UpdateAddress& address, std::string_view userAgent);

// The first three characters of the body (the part between the first two blank lines), trimmed of
// spaces; the answer counts up to its first zero byte and at most kResponseBufferSize bytes. Empty
// when the answer holds no blank line.
std::string VersionTextOfResponse(std::string_view response);

// At most three characters, or empty when nothing could be fetched: no address, no connection,
// nothing sent, or no answer within `limit` of the start (data that arrives by then still counts).
// Returns within `limit` and a wait step, however slow the name servers or the server are.
std::string FetchVersionText(const std::string& url, const std::string& userAgent,
                             std::chrono::milliseconds limit = kFetchLimit);
