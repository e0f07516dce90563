#pragma once
// Text on its way to a terminal. File names, list lines and settings may hold any byte but "/" and
// NUL; printed raw, an escape or a carriage return in one of them would clear the screen, retitle
// the window, recolour what follows or overwrite the line before it.
#include <string>
#include <string_view>

// `text` with every control character written as a visible escape: C0 controls and DEL as "\t",
// "\n", "\r" (and "\a", "\b", "\v", "\f") or "\x1b"; the C1 controls U+0080 to U+009F, when they
// stand as valid UTF-8, as "\u009b"; and each byte that is not part of valid UTF-8 as "\x9b".
// Everything else, accented and other non-ASCII letters included, stays as it is.
std::string TerminalSafe(std::string_view text);
