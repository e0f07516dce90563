#include "drawing/text_watermark.h"

#include "drawing/canvas.h"
#include "drawing/drawing_handover.h"
#include "drawing/text.h"
#include "drawing/text_box.h"
#include "drawing/watermark_font.h"
#include "engine/tokens.h"
#include "settings/colour.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kLineBreak = "%eol%";
constexpr double kMinimumLineSize = 10;

Rgba WithAlpha(const std::string& hex, int opacity) {
  const Colour c = HexToColour(hex);
  return {c.red, c.green, c.blue, static_cast<uint8_t>(std::clamp(opacity, 0, 255))};
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find(kLineBreak, from)) != std::string::npos; from = at + kLineBreak.size())
    lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  return lines;
}

// The lines with their positions on the canvas, and the canvas size.
struct Layout {
  std::vector<std::string> lines;
  std::vector<double> x, y;
  int width = 0, height = 0;
};

std::optional<Layout> LayOut(const Font& font, const std::string& text, const TextWatermarkOptions& options) {
  Layout layout;
  // "%eol%" in any case breaks the line: bring every spelling to one before splitting.
  const std::string normalised = ExpandToken(text, kLineBreak, kLineBreak);
  layout.lines = SplitLines(normalised);
  const size_t breaks = layout.lines.size() - 1;

  // The box is measured as ordinary text whatever the rendering, so that the anti-aliased text sits
  // in the same box.
  std::vector<double> widths;
  double w = 0, h = 0;
  if (breaks == 0) {
    const TextExtent extent = MeasureText(font, normalised, TextRendering::Plain);
    widths.push_back(extent.width);
    w = extent.width;
    h = extent.height;
  } else {
    for (const std::string& line : layout.lines) {
      const TextExtent extent = MeasureText(font, line, TextRendering::Plain);
      widths.push_back(extent.width);
      w = std::max(w, extent.width);
      h = std::max(h, extent.height);
    }
    w = std::max(w, kMinimumLineSize);
    h = std::max(h, kMinimumLineSize);
  }
  const std::optional<TextBox> box = TextBoxOf(w, h, breaks, options);
  if (!box) return std::nullopt;
  layout.width = box->width;
  layout.height = box->height;

  const bool antialiased = options.antialiased;
  for (size_t k = 0; k < layout.lines.size(); ++k) {
    layout.y.push_back(LineTop(*box, k));
    if (breaks == 0) {
      layout.x.push_back(options.padding);
      continue;
    }
    // Anti-aliased lines are placed by their own vector width, rounded with halves to even.
    const double lineWidth = antialiased
                                 ? std::nearbyint(MeasureText(font, layout.lines[k], TextRendering::AntiAliased).width)
                                 : std::round(widths[k]);
    layout.x.push_back(static_cast<double>(LineStart(static_cast<int64_t>(lineWidth), layout.width, options)));
  }
  return layout;
}

}  // namespace

std::string WatermarkText(const FileState& file, const TextWatermarkOptions& options, std::string_view extension) {
  const std::string& text = options.text;
  return std::count(text.begin(), text.end(), '%') < 2 ? text : ExpandTokens(text, file, extension);
}

Bitmap RenderTextWatermark(const FileState& file, const TextWatermarkOptions& options, std::string_view extension) {
  const Font* font = WatermarkFont();
  if (!font) return nullptr;
  const std::optional<Layout> laidOut = LayOut(*font, WatermarkText(file, options, extension), options);
  if (!laidOut) return nullptr;
  const Layout& layout = *laidOut;
  Canvas result(layout.width, layout.height);
  if (!result.Ok()) return nullptr;

  const Rgba back = WithAlpha(options.backColour, options.backOpacity);
  const Rgba ink = WithAlpha(options.colour, options.opacity);
  if (!options.antialiased) {
    result.Fill(back);
    for (size_t k = 0; k < layout.lines.size(); ++k)
      DrawText(result, *font, layout.lines[k], layout.x[k], layout.y[k], ink, TextRendering::Plain);
  } else {
    // Background and text are drawn opaque on canvases of their own and blended in with their
    // opacities, so that anti-aliased edges are not blended twice.
    Canvas background(layout.width, layout.height);
    Canvas text(layout.width, layout.height);
    if (!background.Ok() || !text.Ok()) return nullptr;
    background.Fill({back.r, back.g, back.b, 255});
    for (size_t k = 0; k < layout.lines.size(); ++k)
      DrawText(text, *font, layout.lines[k], layout.x[k], layout.y[k], {ink.r, ink.g, ink.b, 255},
               TextRendering::AntiAliased);
    result.Draw(background, 0, 0, back.a);
    result.Draw(text, 0, 0, ink.a);
  }
  return CanvasToBitmap(result);
}
