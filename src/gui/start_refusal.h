#pragma once
// Window mode that cannot start says why in an error box as well as on standard error: a window
// started from a menu has nobody reading its standard error.
#include <string>

// Shows `text` in an error box and returns 1, the exit status of a refused start. Without a display
// it shows nothing (standard error has said it).
int RunStartRefusal(int& argc, char** argv, const std::string& text);
