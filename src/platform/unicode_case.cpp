/*
 * Changes the case of UTF-8 text through GLib's case mapping while carrying bytes that are not
 * valid UTF-8 through unchanged. MapValidRuns cuts the text into valid runs, each mapped whole,
 * and single stray bytes; UnicodeTitle maps its first character alone and lowers the rest through
 * UnicodeLower.
 */
#include "platform/unicode_case.h"

#include <glib.h>

#include <memory>

namespace {

struct GFree {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFree>;

using CaseMap = gchar* (*)(const gchar*, gssize);

// Maps each run of valid UTF-8 and copies every invalid byte between runs unchanged.
std::string MapValidRuns(std::string_view text, CaseMap map) {
  std::string mapped;
  while (!text.empty()) {
    const gchar* end = nullptr;
    g_utf8_validate_len(text.data(), text.size(), &end);
    // The end pointer stops at the first invalid byte, so for "a\xFFb" the run is 1: "a" is
    // mapped, \xFF copied, and "b" taken next round.
    size_t valid = static_cast<size_t>(end - text.data());
    // GText frees GLib's newly allocated mapped copy once it is appended.
    if (valid > 0) mapped += GText(map(text.data(), static_cast<gssize>(valid))).get();
    if (valid < text.size()) mapped += text[valid++];
    text.remove_prefix(valid);
  }
  return mapped;
}

}  // namespace

std::string UnicodeLower(std::string_view text) { return MapValidRuns(text, g_utf8_strdown); }

std::string UnicodeUpper(std::string_view text) { return MapValidRuns(text, g_utf8_strup); }

std::string UnicodeTitle(std::string_view text) {
  if (text.empty()) return "";
  const gchar* end = nullptr;
  g_utf8_validate_len(text.data(), text.size(), &end);
  if (end == text.data()) return text[0] + UnicodeLower(text.substr(1));  // not a character: kept
  const gunichar first = g_utf8_get_char(text.data());
  const size_t firstSize = static_cast<size_t>(g_utf8_next_char(text.data()) - text.data());
  // Six bytes hold any encoding g_unichar_to_utf8 writes.
  gchar title[6];
  const std::string head(title, static_cast<size_t>(g_unichar_to_utf8(g_unichar_totitle(first), title)));
  return head + UnicodeLower(text.substr(firstSize));
}
