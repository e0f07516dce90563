#include "platform/status_line.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every draw starts at the line's first column and clears to the end of the screen, and the cursor
// goes back to that first column after the text. A terminal that reflows its rows when narrowed
// (tmux, VTE, konsole, kitty) spreads a line drawn for the old width over several rows, and a
// cursor left after the text would land on the last of them, where "\r ESC[K" clears that row
// alone. A cursor at the line's start stays at the start of the first row wherever the reflow puts
// the rest, so the next draw or erasure clears every row of the old text without knowing the old
// width or the new one, and a resize between two draws needs no signal to be caught. A terminal that
// truncates its rows instead (xterm) loses nothing by it: the rows below the line hold nothing
// there. What it costs on every terminal: the cursor rests on the line's first character instead
// of after its text.
constexpr std::string_view kClearBelow = "\x1b[J";
constexpr std::string_view kErase = "\r\x1b[J";

// Guards the text shown and every write of the line, so that lines of other threads come between
// two of its writes, never inside one.
std::mutex statusLock;
std::string shown;   // the line's text, kept while StatusLineAside has it off; "" when there is none
bool closed = true;  // no line may be drawn: none is open, or it has been erased for good
// Whether the terminal shows the line at this moment: the signal handler below reads it, and may
// take no lock.
std::atomic<bool> onScreen{false};

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDERR_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a terminal gone away loses the line, never the run
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// "" erases the line.
void Draw(std::string_view text) {
  onScreen = !text.empty();
  if (text.empty()) return WriteAll(kErase);
  std::string bytes = "\r";
  bytes += text;
  bytes += kClearBelow;
  bytes += '\r';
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

// At the line's end, before a stop signal ends the process, and at exit(), which a library giving up
// may call while the line shows.
void EraseForGood() {
  const std::lock_guard guard(statusLock);
  EraseShown();
  closed = true;
}

// Standard output on the same terminal is written through StatusLineAside, which erases the line
// first; into a file or /dev/null nothing of it reaches a terminal. Into a pipe or a socket, its
// reader (`| tee log`, `| cut -c1-200`) may write to this terminal at times this process cannot
// know, over the line and next to it in the scrollback; a terminal that is not this one by device
// and inode may still be this one under another name (/dev/tty). In those cases no line is drawn.
bool OutputLeavesTheLineAlone() {
  struct stat output {};
  if (fstat(STDOUT_FILENO, &output) != 0) return true;  // closed: it writes nowhere
  if (isatty(STDOUT_FILENO)) {
    struct stat error {};
    return fstat(STDERR_FILENO, &error) == 0 && output.st_dev == error.st_dev && output.st_ino == error.st_ino;
  }
  return !S_ISFIFO(output.st_mode) && !S_ISSOCK(output.st_mode);
}

// The signals that end the process with a core dump and nothing else cleaning up: abort() (from
// std::terminate after an exception nobody caught, or a library that gives up) and the terminal's
// quit key. The stop signals are answered by UndoneOnStop.
constexpr std::array kDumpingSignals{SIGABRT, SIGQUIT};
std::array<struct sigaction, kDumpingSignals.size()> actionsBefore{};

// SA_RESETHAND has given the signal its default action back on entry; raised again here, it ends the
// process as it would have without this handler, once this returns.
void EraseThenDie(int signal) {
  if (onScreen) {
    const ssize_t written = write(STDERR_FILENO, kErase.data(), kErase.size());
    static_cast<void>(written);  // nothing more can be done for the line now
  }
  raise(signal);
}

void TakeDumpingSignals() {
  struct sigaction erasing {};
  erasing.sa_handler = EraseThenDie;
  erasing.sa_flags = SA_RESETHAND;
  sigemptyset(&erasing.sa_mask);
  for (size_t i = 0; i < kDumpingSignals.size(); ++i) {
    sigaction(kDumpingSignals[i], &erasing, &actionsBefore[i]);
    // Left ignored by the parent, the signal sent from outside must stay without effect.
    if (actionsBefore[i].sa_handler == SIG_IGN) sigaction(kDumpingSignals[i], &actionsBefore[i], nullptr);
  }
}

void GiveBackDumpingSignals() {
  for (size_t i = 0; i < kDumpingSignals.size(); ++i) sigaction(kDumpingSignals[i], &actionsBefore[i], nullptr);
}

// Once, with the first line opened.
void EraseAtExit() {
  static const bool registered = std::atexit(EraseForGood) == 0;
  static_cast<void>(registered);
}

}  // namespace

TerminalStatusLine::TerminalStatusLine()
    : erasedOnStop_(
          [] {
            if (!isatty(STDERR_FILENO) || !OutputLeavesTheLineAlone()) return false;
            EraseAtExit();
            const std::lock_guard guard(statusLock);
            closed = false;
            TakeDumpingSignals();
            return true;
          },
          [] {
            EraseForGood();
            GiveBackDumpingSignals();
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
