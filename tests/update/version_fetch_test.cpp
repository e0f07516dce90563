/*
 * Tests the update-version fetch from URL parsing through the request text and reply parsing to a
 * full exchange with a local server. SplitUpdateUrl turns a URL into an UpdateAddress,
 * VersionRequest renders that address as request text, and VersionTextOfResponse reduces a raw
 * reply to at most three characters. FetchVersionText is exercised against LocalServer in several
 * modes: answering in chosen pieces, holding the connection silently, trickling without end, or
 * listening on IPv6.
 */
#include "update/version_fetch.h"
#include "support/local_server.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Bounds every fetch so that silent or endless servers cost each test only about this long.
constexpr std::chrono::milliseconds kShortLimit{200};
const std::string kHeaders = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

// The request test shows this URL carries the path /files/vantorel.dat and host 127.0.0.1.
std::string Fetch(const LocalServer& server) { return FetchVersionText(server.Url(), "Tarnwick 2.5", kShortLimit); }

}  // namespace

// The cases expect port 80 when none is given or the colon is empty, user info before @ dropped,
// the query kept in the path, and IPv6 brackets stripped from host but kept in hostHeader.
TEST(UpdateUrl, SplitsIntoHostPortAndPath) {
  struct Case {
    const char* url;
    const char* host;
    const char* hostHeader;
    uint16_t port;
    const char* path;
  };
  const Case cases[] = {
      {"http://tarnwick.example/files/vantorel.dat", "tarnwick.example", "tarnwick.example", 80, "/files/vantorel.dat"},
      {"http://127.0.0.1:8080/v.dat", "127.0.0.1", "127.0.0.1", 8080, "/v.dat"},
      {"tarnwick.example", "tarnwick.example", "tarnwick.example", 80, "/"},
      {"mirror.example:65535", "mirror.example", "mirror.example", 65535, "/"},
      {"http://host:/x", "host", "host", 80, "/x"},
      {"http://user@host:81/a?b=c", "host", "host", 81, "/a?b=c"},
      {"http://[::1]:81/files/vantorel.dat", "::1", "[::1]", 81, "/files/vantorel.dat"},
      {"http://[fe80::1]/", "fe80::1", "[fe80::1]", 80, "/"},
  };
  for (const Case& c : cases) {
    const std::optional<UpdateAddress> address = SplitUpdateUrl(c.url);
    ASSERT_TRUE(address) << c.url;
    EXPECT_EQ(address->host, c.host) << c.url;
    EXPECT_EQ(address->hostHeader, c.hostHeader) << c.url;
    EXPECT_EQ(address->port, c.port) << c.url;
    EXPECT_EQ(address->path, c.path) << c.url;
  }
}

// Refused forms include an empty host, port 0 or above 65535, non-digit or signed ports, an
// unbracketed IPv6 address, an unclosed bracket, text right after the bracket, and empty brackets.
TEST(UpdateUrl, RefusesAddressesWithoutAHostOrWithAnAbsurdPort) {
  for (const char* url : {"", "http://", "http:///files/vantorel.dat", "http://:80/x", "http://host:0/",
                          "http://host:65536/", "http://host:99999999999/", "http://host:8o/", "http://host:-1/",
                          "http://::1/x", "http://[::1/x", "http://[::1]x/", "http://[]:80/"})
    EXPECT_FALSE(SplitUpdateUrl(url)) << url;
}

// HTTP/1.0 with Connection: close lets the reply end when the server closes; each line ends in
// CRLF.
TEST(UpdateRequest, HasTheFiveLinesAndTheBlankLine) {
  const UpdateAddress address{"tarnwick.example", "tarnwick.example", 80, "/files/vantorel.dat"};
  EXPECT_EQ(VersionRequest(address, "Tarnwick 2.5"),
            "GET /files/vantorel.dat HTTP/1.0\r\n"
            "Host: tarnwick.example\r\n"
            "Accept: */*\r\n"
            "User-Agent: Tarnwick 2.5\r\n"
            "Connection: close\r\n"
            "\r\n");
}

// Expected results: leading spaces are skipped, at most three characters are kept, the body ends
// at its first empty line, and unterminated headers yield nothing.
TEST(UpdateResponse, TheBodysFirstThreeCharactersCount) {
  struct Case {
    std::string response;
    const char* expected;
  };
  const Case cases[] = {
      {kHeaders + "251", "251"},
      {kHeaders + "  251xyz", "251"},
      {kHeaders + "250 and a note\r\n", "250"},
      {kHeaders + "25", "25"},
      {kHeaders + "abc", "abc"},
      {kHeaders + "251\r\n\r\nfooter", "251"},
      {kHeaders + "\r\n\r\n251", ""},  // the body ends at its first empty line
      {kHeaders, ""},
      {"HTTP/1.0 200 OK\r\nContent-Length: 3\r\n", ""},  // headers only, never ended
      {"", ""},
      {std::string("HTTP/1.0 200 OK\r\n\r\n2\0"
                   "51",
                   22),
       "2"},  // the text ends at a zero byte
      {std::string(2040, 'x') + "\r\n\r\n251", "251"},
      {std::string(2044, 'x') + "\r\n\r\n251", ""},  // the body lies beyond the buffer
      {std::string(2043, 'x') + "\r\n\r\n251", "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(VersionTextOfResponse(c.response), c.expected) << c.response.substr(0, 60);
}

TEST(FetchVersionText, SendsTheExactRequestAndReadsTheBody) {
  LocalServer server({kHeaders + "251\r\n"});
  ASSERT_TRUE(server.Ok());
  EXPECT_EQ(Fetch(server), "251");
  EXPECT_EQ(server.Request(),
            "GET /files/vantorel.dat HTTP/1.0\r\n"
            "Host: 127.0.0.1\r\n"
            "Accept: */*\r\n"
            "User-Agent: Tarnwick 2.5\r\n"
            "Connection: close\r\n"
            "\r\n");
}

// Each piece is sent separately, so these check that the blank line and body are found across
// piece boundaries.
TEST(FetchVersionText, ReadsAnswersInPiecesInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    const char* expected;
  };
  std::vector<std::string> bytes;
  // Splits the whole reply into one-byte pieces.
  for (const char c : kHeaders + "  251xyz") bytes.emplace_back(1, c);
  const Case cases[] = {
      {"one piece", {kHeaders + "249"}, "249"},
      {"body split across two pieces", {kHeaders + "2", "51"}, "251"},
      {"blank line split", {"HTTP/1.0 200 OK\r\n\r", "\n250"}, "250"},
      {"one byte a piece", bytes, "251"},
      {"only headers", {kHeaders}, ""},
      {"1 MB answer", {kHeaders + "251", std::string(1 << 20, 'x')}, "251"},
      {"1 MB of headers", {std::string(1 << 20, 'x') + "\r\n\r\n251"}, ""},
      {"nothing", {}, ""},
  };
  for (const Case& c : cases) {
    LocalServer server(c.pieces);
    ASSERT_TRUE(server.Ok());
    EXPECT_EQ(Fetch(server), c.expected) << c.name;
  }
}

// Held mode reads the request but never answers, so the fetch must give up at the limit; the later
// URLs fail to parse, and ClosedPort has no listener.
TEST(FetchVersionText, GivesNothingWhenTheServerIsSilentOrRefusesOrTheAddressIsUnusable) {
  LocalServer silent({}, LocalServer::Mode::Held);
  ASSERT_TRUE(silent.Ok());
  EXPECT_EQ(Fetch(silent), "");
  EXPECT_NE(silent.Request().find("GET /files/vantorel.dat HTTP/1.0\r\n"), std::string::npos);

  EXPECT_EQ(FetchVersionText("http://127.0.0.1:" + std::to_string(LocalServer::ClosedPort()) + "/", "T", kShortLimit),
            "");
  for (const char* url : {"", "http:///files/vantorel.dat", "http://127.0.0.1:99999/", "http://[::1/"})
    EXPECT_EQ(FetchVersionText(url, "T", kShortLimit), "") << url;
}

// Trickle keeps sending after the body, so only the time limit ends the read, and the three
// characters already received must still be returned.
TEST(FetchVersionText, AServerThatNeverStopsSendingIsCutOffAtTheLimit) {
  LocalServer server({kHeaders + "251"}, LocalServer::Mode::Trickle);
  ASSERT_TRUE(server.Ok());
  EXPECT_EQ(Fetch(server), "251");
}

TEST(FetchVersionText, ReachesAServerOnAnIpv6Address) {
  // The third argument asks for an IPv6 loopback listener, and the Host header must keep the
  // brackets.
  LocalServer server({kHeaders + "251"}, LocalServer::Mode::Answer, true);
  if (!server.Ok()) GTEST_SKIP() << "no IPv6 loopback here";
  EXPECT_EQ(Fetch(server), "251");
  EXPECT_NE(server.Request().find("\r\nHost: [::1]\r\n"), std::string::npos) << server.Request();
}
