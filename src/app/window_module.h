#pragma once
// The windows live in a module of their own (vantorel-window.so), opened only when a window is
// wanted: a console run then loads neither Qt nor what only windows use. The module finds the
// core's functions in the executable, so both share one copy of the settings and the run's state.
#include <string>

enum class WindowProgram { MainWindow, UninstallPage, Screenshots };

// The module's one entry point, looked up by this name. `folder` is the screenshot folder the
// command line gave ("" when none).
inline constexpr const char* WindowEntryName = "vantorel_window_main";
using WindowEntry = int(WindowProgram program, int* argc, char** argv, const char* folder);

// Opens the module and runs `program`; the process's exit status. When the module cannot be
// opened (not installed, or Qt missing), says so on standard error and returns 1.
int RunWindowProgram(WindowProgram program, int& argc, char** argv, const std::string& folder);
