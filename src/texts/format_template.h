#pragma once
// Messages with placeholders, as the console lines and the window's status texts fill them.
#include <string>
#include <string_view>

// Fills "%s1%" to "%s4%" (case ignored) with the arguments in turn, each replacing every occurrence
// in the text built so far; an empty argument leaves its placeholder standing.
std::string FormatTemplate(std::string_view text, std::string_view s1 = {}, std::string_view s2 = {},
                           std::string_view s3 = {}, std::string_view s4 = {});
