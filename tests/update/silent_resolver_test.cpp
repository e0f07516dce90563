// The check's time limit holds when the name servers never answer: the lookup runs under the same
// deadline as the connection and the answer. The servers are sockets of the test's own that read
// the queries and say nothing; the resolver is pointed at them in a private mount namespace, so the
// machine's own /etc/resolv.conf stays as it is.
#include "platform/unique_fd.h"
#include "support/local_server.h"
#include "support/test_files.h"
#include "texts/language_table.h"
#include "texts/message_boxes.h"
#include "update/update_check.h"
#include "update/version_fetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kServers[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4"};
constexpr int kSkipped = 77;  // the child's status when it may not make its namespace

// A UDP socket on port 53 of `address` that takes queries and never answers.
UniqueFd SilentNameServer(const char* address) {
  UniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(53);
  inet_pton(AF_INET, address, &where.sin_addr);
  if (!socket.Valid() || bind(socket.Get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) return {};
  return socket;
}

// True when one of the datagrams waiting on `socket` asks for `host`, its labels as DNS writes them.
bool AskedFor(const UniqueFd& socket, const std::string& host) {
  std::string labels;
  for (size_t from = 0; from < host.size();) {
    const size_t dot = std::min(host.find('.', from), host.size());
    labels += static_cast<char>(dot - from);
    labels += host.substr(from, dot - from);
    from = dot + 1;
  }
  char datagram[512];
  for (ssize_t n; (n = recv(socket.Get(), datagram, sizeof datagram, MSG_DONTWAIT)) > 0;)
    if (std::string(datagram, static_cast<size_t>(n)).find(labels) != std::string::npos) return true;
  return false;
}

// In a child process with a mount namespace of its own and `resolvConf` over /etc/resolv.conf: the
// user's check, timed. The child writes the seconds it took and the boxes it showed to `report`.
[[noreturn]] void CheckInNamespace(const std::string& resolvConf, int report) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount(resolvConf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
    _exit(kSkipped);
  std::string boxes;
  SetMessageBoxPresenter([&boxes](const MessageBoxRequest& request) {
    boxes += request.title + ": " + request.text + "\n";
    return false;
  });
  const Clock::time_point start = Clock::now();
  // With the program's own limit, as the window's check runs it.
  CheckForUpdates([](const std::string& url, const std::string& userAgent) { return FetchVersionText(url, userAgent); },
                  CheckOrigin::User);
  const std::chrono::duration<double> took = Clock::now() - start;
  const std::string text = std::to_string(took.count()) + "\n" + boxes;
  const bool written = write(report, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  _exit(written ? 0 : 1);  // the abandoned lookup thread goes with the process
}

}  // namespace

TEST(SilentNameServers, TheUserCheckEndsWithinItsTenSeconds) {
  std::vector<UniqueFd> servers;
  for (const char* address : kServers) {
    servers.push_back(SilentNameServer(address));
    if (!servers.back().Valid()) GTEST_SKIP() << "cannot listen on " << address << ":53 here";
  }
  ScratchFolder dir;
  const std::string resolvConf = dir.File("resolv.conf");
  std::ofstream(resolvConf) << "nameserver 127.0.0.2\nnameserver 127.0.0.3\nnameserver 127.0.0.4\n"
                               "options timeout:5 attempts:3\n";
  const std::string host = "update.invalid.example";
  LoadLanguageTable();
  const ScopedEnvironment url("VANTOREL_UPDATE_URL", "http://" + host + "/files/vantorel.dat");

  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const UniqueFd reading(pipeEnds[0]);
  UniqueFd writing(pipeEnds[1]);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) CheckInNamespace(resolvConf, writing.Get());
  writing.Reset();
  std::string report;
  char piece[256];
  for (ssize_t n; (n = read(reading.Get(), piece, sizeof piece)) > 0;) report.append(piece, static_cast<size_t>(n));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kSkipped) GTEST_SKIP() << "no private mount namespace here (unshare -m not permitted)";
  ASSERT_EQ(WEXITSTATUS(status), 0);

  // The resolver really asked the silent servers, so the check met the lookup that never ends.
  bool asked = false;
  for (const UniqueFd& server : servers) asked = AskedFor(server, host) || asked;
  EXPECT_TRUE(asked);
  const double seconds = std::stod(report);
  EXPECT_GE(seconds, 9.5) << "the check gave up before its limit";
  EXPECT_LT(seconds, 13.0) << "the lookup held the check beyond its limit";
  EXPECT_EQ(report.substr(report.find('\n') + 1), "Error: Internet connection problems!\n");
}
