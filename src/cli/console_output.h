#pragma once
// Everything the console mode writes besides its status lines: the banner, the version and help
// texts and the pause at exit. All lines go to standard output through WriteConsoleLine; a blank line
// holds one space.
#include "texts/format_template.h"

#include <string>
#include <string_view>

// The end of a run with the pause switch: the prompt "Press any key to exit." when asked for, then
// the key wait.
void PauseAtExit(bool withPrompt);

// Program title, the maker's notice with "(c)" for "©", the maker's web address and a blank line.
void PrintBanner();
// Sets the console title, then prints the version: "2.5".
void PrintVersion();
// Sets the console title, then prints the usage, examples and options.
void PrintHelp();
