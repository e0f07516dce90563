#pragma once
// The windows live in a module of their own (vantorel-window.so), opened only when a window is
// wanted: a console run then loads neither Qt nor what only windows use. The module finds the
// core's functions in the executable, so both share one copy of the settings and the run's state.
#include <string>

// StartRefusal: a box that says why window mode cannot start, for a window started from a menu,
// whose standard error nobody reads.
enum class WindowProgram { MainWindow, UninstallPage, Screenshots, StartRefusal };

// The module's one entry point, looked up by this name. `text` is the screenshot folder the command
// line gave ("" when none), or the reason a start is refused.
inline constexpr const char* WindowEntryName = "vantorel_window_main";
using WindowEntry = int(WindowProgram program, int* argc, char** argv, const char* text);

// Opens the module and runs `program`; the process's exit status. When the module cannot be
// opened (not installed, or Qt missing), says so on standard error and returns 1.
int RunWindowProgram(WindowProgram program, int& argc, char** argv, const std::string& text);
