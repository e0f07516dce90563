/*
 * Fills numbered placeholders in four passes of case-insensitive replacement, each pass working on
 * the result of the pass before.
 */
#include "texts/format_template.h"

#include "platform/text_case.h"

#include <array>

std::string FormatTemplate(std::string_view text, std::string_view s1, std::string_view s2, std::string_view s3,
                           std::string_view s4) {
  std::string result(text);
  const std::array<std::string_view, 4> arguments{s1, s2, s3, s4};
  const std::array<std::string_view, 4> placeholders{"%s1%", "%s2%", "%s3%", "%s4%"};
  for (size_t k = 0; k < arguments.size(); ++k) {
    // So an s1 of "%s2%" ends up replaced by s2 as well.
    if (!arguments[k].empty()) result = ReplaceIgnoringCase(result, placeholders[k], arguments[k]);
  }
  return result;
}
