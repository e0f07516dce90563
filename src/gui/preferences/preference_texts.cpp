/*
 * Turns colours and typed fields into the texts the preferences dialog shows and stores.
 */
#include "gui/preferences/preference_texts.h"

#include "platform/text_case.h"
#include "platform/text_trim.h"
#include "texts/language_table.h"

#include <array>
#include <utility>

namespace {

// Keyed by upper-case hex, the form ColourCaption compares against after upper-casing its input.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kNamedColours = {{
    {"000000", "Black"}, {"C0C0C0", "Silver"}, {"808080", "Gray"},    {"FFFFFF", "White"},  {"800000", "Maroon"},
    {"FF0000", "Red"},   {"800080", "Purple"}, {"FF00FF", "Fuchsia"}, {"008000", "Green"},  {"00FF00", "Lime"},
    {"808000", "Olive"}, {"FFFF00", "Yellow"}, {"000080", "Navy"},    {"0000FF", "Blue"},   {"008080", "Teal"},
    {"00FFFF", "Aqua"},  {"FF8000", "Orange"}, {"804000", "Brown"},   {"8000FF", "Violet"},
}};

}  // namespace

std::string ColourToHex(Colour colour) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // Each channel gives its high nibble, then its low nibble. For example, 128 gives 128>>4 = 8 →
  // '8' and 128&15 = 0 → '0'.
  for (const uint8_t part : {colour.red, colour.green, colour.blue}) {
    hex += kDigits[part >> 4];
    hex += kDigits[part & 15];
  }
  return hex;
}

std::string ColourCaption(std::string_view hex) {
  const std::string upper = AsciiUpper(hex);
  for (const auto& [named, key] : kNamedColours)
    if (upper == named) return LangText("Preferences", key);
  // No match: the input is shown upper-cased after "#", without any check on its length or digits.
  return LangText("Preferences", "Color") + " #" + upper;
}

std::string CleanTextField(std::string_view text) {
  std::string clean;
  for (const char c : TrimSpaces(text))
    if (c != '\t' && c != '\r' && c != '\n') clean += c;
  return clean;
}

std::vector<std::string> ListParts(std::string_view list) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    // When no comma is left, npos is passed as the length, so the last part runs to the end.
    // "Arial, Tahoma," gives "Arial", "Tahoma" and one empty part.
    parts.emplace_back(TrimSpaces(list.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}
