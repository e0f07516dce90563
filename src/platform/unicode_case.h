#pragma once
// Case changes of every letter in UTF-8 text, for names the user sees (output names built from a
// mask): "été" upper-cased is "ÉTÉ". File names need not be valid UTF-8; a byte that is not part
// of a valid character is kept as it is. Keys and option words use the ASCII helpers instead.
#include <string>
#include <string_view>

std::string UnicodeLower(std::string_view text);
std::string UnicodeUpper(std::string_view text);
// The first character in title case (upper case for all but a few digraphs), the rest lower case.
std::string UnicodeTitle(std::string_view text);
