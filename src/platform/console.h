#pragma once
// The console: lines on standard output, the terminal's title and the key wait.
#include <string_view>

// A console run goes on when its output is closed (a pager quit, "| head"): lines written after
// that are lost, the conversion and its exit status are not. Call once, before the first line.
void KeepRunningWhenOutputCloses();

// One line of UTF-8 text, ended by "\n" and flushed, written in one piece so that lines from
// different threads never interleave. Control characters and invalid UTF-8 in `text` come out
// escaped (TerminalSafe), so a file name cannot send the terminal a command.
void WriteConsoleLine(std::string_view text);

// The same on standard error, for warnings that stay apart from the run's own lines.
void WriteWarningLine(std::string_view text);

// The xterm title sequence, written only when standard output is a terminal; the title is escaped
// as lines are.
void SetConsoleTitle(std::string_view title);

// Returns after one key that produces a character; keys that send an escape sequence (arrows,
// function keys) do not count, keys typed before the call do. Returns at once when standard input
// is not a terminal or reaches its end. The terminal's settings are restored on every return.
void WaitForKey();
