#pragma once
// One line kept at the foot of the terminal on standard error while a console run works, redrawn in
// place. Lines written meanwhile (the run's own, debug lines, warnings) go above it: the line is
// erased before each of them and drawn again after, so that it never mixes with them and nothing of
// it is left in the terminal's scrollback, a terminal narrowed while it shows included. It is drawn
// only where nothing else can write over it unseen: on a terminal, with standard output on the same
// terminal or away from every terminal (a file, /dev/null). Otherwise no byte of either stream
// changes.
#include "platform/stop_signals.h"

#include <mutex>
#include <string_view>

class TerminalStatusLine {
public:
  // Open only when standard error is a terminal and standard output is as above. One at a time.
  TerminalStatusLine();
  // Erases the line. Whatever else ends the process first erases it too: a stop signal, exit(),
  // abort(), the terminal's quit key.
  ~TerminalStatusLine();
  TerminalStatusLine(const TerminalStatusLine&) = delete;
  TerminalStatusLine& operator=(const TerminalStatusLine&) = delete;

  bool Open() const { return erasedOnStop_.Changed(); }
  // Draws `text` over the line shown before, cut to the terminal's width so that it never wraps
  // (a wrapped line could not be redrawn in place); "" erases it. One write each.
  void Show(std::string_view text);

private:
  UndoneOnStop erasedOnStop_;
};

// Held by the console's line output while it writes one line to `fd`: a status line shown on the
// same terminal is erased first and drawn again once the line is written.
class StatusLineAside {
public:
  explicit StatusLineAside(int fd);
  ~StatusLineAside();
  StatusLineAside(const StatusLineAside&) = delete;
  StatusLineAside& operator=(const StatusLineAside&) = delete;

private:
  std::unique_lock<std::mutex> guard_;
  bool aside_ = false;
};
