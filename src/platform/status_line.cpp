#include "platform/status_line.h"

#include <cerrno>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr std::string_view kEraseToEnd = "\x1b[K";

// Guards the text shown and every write of the line, so that lines of other threads come between
// two of its writes, never inside one.
std::mutex statusLock;
std::string shown;   // the text on the terminal now, "" when nothing is
bool closed = true;  // no line may be drawn: none is open, or a stop signal has erased it for good

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDERR_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal gone away loses the line, never the run
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// Back to the start of the line, the text, and the rest of the line cleared of what was longer.
void Draw(std::string_view text) {
  std::string bytes = "\r";
  bytes += text;
  bytes += kEraseToEnd;
  WriteAll(bytes);
}

// The text as the terminal's width allows: one column stays free, since a terminal that has filled
// its last column moves on to the next row at the next character.
std::string_view Fitted(std::string_view text) {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return text;
  const size_t columns = size.ws_col - 1u;
  return text.size() > columns ? text.substr(0, columns) : text;
}

void EraseShown() {
  if (shown.empty()) return;
  Draw("");
  shown.clear();
}

}  // namespace

TerminalStatusLine::TerminalStatusLine()
    : erasedOnStop_(
          [] {
            if (!isatty(STDERR_FILENO)) return false;
            const std::lock_guard guard(statusLock);
            closed = false;
            return true;
          },
          [] {
            const std::lock_guard guard(statusLock);
            EraseShown();
            closed = true;
          }) {}

TerminalStatusLine::~TerminalStatusLine() = default;  // the undo erases

void TerminalStatusLine::Show(std::string_view text) {
  const std::lock_guard guard(statusLock);
  if (closed) return;
  if (text.empty()) return EraseShown();
  shown = Fitted(text);
  Draw(shown);
}

StatusLineAside::StatusLineAside(int fd) : guard_(statusLock) {
  aside_ = !shown.empty() && isatty(fd);
  if (aside_) Draw("");
}

StatusLineAside::~StatusLineAside() {
  if (aside_) Draw(shown);
}
