#include "drawing/font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pango.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct PatternRelease {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

bool SameName(const FcChar8* a, const FcChar8* b) { return FcStrCmpIgnoreCase(a, b) == 0; }
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The generic families, also as font choosers spell them ("Sans Serif"), with fontconfig's names.
constexpr std::pair<std::string_view, std::string_view> kGenericFamilies[] = {
    {"sans-serif", "sans-serif"}, {"sans serif", "sans-serif"}, {"serif", "serif"}, {"monospace", "monospace"}};

// A font name as a chooser gives it: a family, or a generic family, or "Family [foundry]" for a
// family that more than one foundry makes.
struct RequestedFont {
  std::string family;
  std::string foundry;
  bool generic = false;
};

RequestedFont ParseName(const std::string& name) {
  RequestedFont requested{name, "", false};
  if (const size_t open = name.rfind(" ["); open != std::string::npos && name.ends_with(']')) {
    requested.family = name.substr(0, open);
    requested.foundry = name.substr(open + 2, name.size() - open - 3);
  }
  for (const auto& [spelling, generic] : kGenericFamilies)
    if (requested.foundry.empty() && SameName(requested.family, spelling)) requested = {std::string(generic), "", true};
  return requested;
}

// The family fontconfig picks for `name`, when that is the name itself or one of the substitutes
// its rules bind strongly to it. The weakly bound tail is the generic fallback every name gets. A
// generic family is what the system's rules make of it: that is what asking for one means.
std::optional<std::string> ResolveFamily(const std::string& name, const FontStyle& style) {
  const RequestedFont requested = ParseName(name);
  const Pattern pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(requested.family.c_str()));
  if (!requested.foundry.empty())
    FcPatternAddString(pattern.get(), FC_FOUNDRY, reinterpret_cast<const FcChar8*>(requested.foundry.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(pattern.get());

  std::vector<const FcChar8*> accepted;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (binding == FcValueBindingWeak) break;
    if (value.type == FcTypeString) accepted.push_back(value.u.s);
  }

  FcResult result;
  const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return std::nullopt;
  FcChar8* family = nullptr;
  if (requested.generic)
    return FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch
               ? std::optional<std::string>(reinterpret_cast<const char*>(family))
               : std::nullopt;
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i)
    for (const FcChar8* wanted : accepted)
      if (SameName(family, wanted)) return std::string(reinterpret_cast<const char*>(family));
  return std::nullopt;
}

}  // namespace

void Font::DescriptionRelease::operator()(PangoFontDescription* description) const {
  pango_font_description_free(description);
}

std::optional<Font> Font::Load(const std::string& name, double points, FontStyle style) {
  if (name.empty() || !std::isfinite(points) || points <= 0) return std::nullopt;
  std::optional<std::string> family = ResolveFamily(name, style);
  if (!family) return std::nullopt;
  // The program's fonts were always measured at 96 dots per inch: 14 points are 18.67 pixels. Text
  // taller than the largest canvas side cannot be drawn anyway, and Pango keeps a size as an int of
  // 1/1024 pixels, so larger sizes are drawn at that side.
  constexpr double kLargestPixels = 32767;
  const double pixels = std::min(points * 96.0 / 72.0, kLargestPixels);
  PangoFontDescription* description = pango_font_description_new();
  // The resolved family, so that Pango, which asks fontconfig again, lands on the same family (of
  // whichever foundry fontconfig prefers: Pango has no word for a foundry).
  pango_font_description_set_family(description, family->c_str());
  pango_font_description_set_weight(description, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(description, pixels * PANGO_SCALE);
  return Font(std::move(*family), pixels, style, description);
}
