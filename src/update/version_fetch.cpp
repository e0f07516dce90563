/*
 * Splits an update address into host, Host-line text, port and path, then sends an HTTP/1.0 GET
 * for it. The answer is read into a fixed buffer until the buffer fills, the connection stops
 * giving data or a single deadline passes. VersionTextOfResponse then cuts the version from the
 * body; it works on a given answer alone, so it can be checked without a server.
 */
#include "update/version_fetch.h"

#include "platform/tcp_connection.h"
#include "platform/text_trim.h"

#include <algorithm>

namespace {

constexpr std::string_view kBlankLine = "\r\n\r\n";

std::optional<uint16_t> ReadPort(std::string_view digits) {
  if (digits.empty()) return 80;  // "host:" names no port
  // More than five digits is rejected before summing, so the sum cannot overflow an int; "0" and
  // "65536" fail the range check below.
  if (digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int port = 0;
  for (const char digit : digits) port = port * 10 + (digit - '0');
  if (port < 1 || port > 65535) return std::nullopt;
  return static_cast<uint16_t>(port);
}

}  // namespace

std::optional<UpdateAddress> SplitUpdateUrl(std::string_view url) {
  // The scheme is removed only when "://" comes before the first slash; with no slash at all the
  // check still passes.
  if (const size_t scheme = url.find("://"); scheme != std::string_view::npos && scheme < url.find('/'))
    url.remove_prefix(scheme + 3);
  const size_t slash = url.find('/');
  std::string_view authority = url.substr(0, slash);
  UpdateAddress address;
  address.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
  // User information is dropped: "u:p@h:81" keeps "h:81".
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view port;
  // "[::1]:8080" gives host "::1", Host line "[::1]" and port "8080".
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    address.host = authority.substr(1, close - 1);
    address.hostHeader = authority.substr(0, close + 1);
    const std::string_view rest = authority.substr(close + 1);
    // Only ":port" may follow the closing bracket.
    if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
  } else {
    const size_t colon = authority.find(':');
    if (colon != std::string_view::npos && authority.find(':', colon + 1) != std::string_view::npos)
      return std::nullopt;  // an IPv6 address needs its brackets
    address.host = authority.substr(0, colon);
    address.hostHeader = address.host;
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  const std::optional<uint16_t> number = ReadPort(port);
  // An empty host, as in ":81/x", fails here.
  if (address.host.empty() || !number) return std::nullopt;
  address.port = *number;
  return address;
}

std::string VersionRequest(const UpdateAddress& address, std::string_view userAgent) {
  std::string request;
  request += "GET " + address.path + " HTTP/1.0\r\n";
  request += "Host: " + address.hostHeader + "\r\n";
  request += "Accept: */*\r\n";
  request += "User-Agent: " + std::string(userAgent) + "\r\n";
  request += "Connection: close\r\n";
  request += "\r\n";
  return request;
}

std::string VersionTextOfResponse(std::string_view response) {
  response = response.substr(0, std::min(response.size(), kResponseBufferSize));
  // A zero byte ends the answer; with none, find gives npos and the whole answer stays.
  response = response.substr(0, response.find('\0'));
  const size_t start = response.find(kBlankLine);
  if (start == std::string_view::npos) return {};
  std::string_view body = response.substr(start + kBlankLine.size());
  body = body.substr(0, body.find(kBlankLine));
  // E.g. a body of " 512 " gives "512", and "1234" gives "123".
  return std::string(TrimSpaces(body).substr(0, 3));
}

std::string FetchVersionText(const std::string& url, const std::string& userAgent, std::chrono::milliseconds limit) {
  if (url.empty()) return {};
  const std::optional<UpdateAddress> address = SplitUpdateUrl(url);
  if (!address) return {};
  // One deadline for the whole exchange, lookup and connection included, so that the window waits
  // no longer than the limit whichever step hangs. It also covers an answer that trickles in, so
  // that a server sending a byte now and then cannot hold the check for longer than a silent one.
  const auto deadline = TcpConnection::Clock::now() + limit;
  TcpConnection connection(address->host, address->port, deadline);
  if (!connection.Ok() || !connection.SendAll(VersionRequest(*address, userAgent), deadline)) return {};

  // Filled from the front; filled counts the bytes received so far.
  std::string response(kResponseBufferSize, '\0');
  size_t filled = 0;
  while (filled < kResponseBufferSize && TcpConnection::Clock::now() <= deadline) {
    const TcpConnection::Received piece =
        connection.Receive(response.data() + filled, kResponseBufferSize - filled, kFetchWaitStep);
    // Data advances the fill; any arrival other than data or nothing ends reading with what has
    // come.
    if (piece.arrival == TcpConnection::Arrival::Data) filled += piece.size;
    else if (piece.arrival != TcpConnection::Arrival::Nothing) break;
  }
  // Drops the unfilled zeros, so the cut sees only the bytes received.
  response.resize(filled);
  return VersionTextOfResponse(response);
}
