#pragma once
// The texts the preferences dialog makes of colours and typed fields. Plain text, so that they are
// tested without a window.
#include "settings/colour.h"

#include <string>
#include <string_view>
#include <vector>

// Six upper-case hexadecimal digits, red first: "FF8000".
std::string ColourToHex(Colour colour);

// What a colour list shows for a stored entry: the name of one of the nineteen named colours
// ("Red" for "ff0000"), else "Color #123ABC"; both from group "Preferences".
std::string ColourCaption(std::string_view hex);

// A typed text as it is stored: spaces at both ends removed, then every tab, CR and LF anywhere.
// A tab at the very start goes, the space behind it stays.
std::string CleanTextField(std::string_view text);

// The parts of a comma-separated list setting ("Fonts", "Font Colors"), each without the spaces
// around it; an empty setting is one empty part.
std::vector<std::string> ListParts(std::string_view list);
