/*
 * Draws the solid frame. Four mitred bands are filled opaque on a transparent canvas, and that
 * canvas is drawn once onto a second canvas at the frame's opacity. The result is handed to
 * FreeImage as a 32-bit bitmap and composited over the 24-bit image. A failed canvas, handover or
 * composite returns the image unframed, though already converted to 24 bits.
 */
#include "drawing/frame_stage.h"

#include "drawing/canvas.h"
#include "drawing/drawing_handover.h"
#include "settings/colour.h"

#include <algorithm>

namespace {

// Alpha is always 255 here: corner rectangles and trapezoids overlap, so translucent fills would
// stack there; the one opacity is applied afterwards to the whole band canvas.
Rgba Opaque(const std::string& hex) {
  const Colour c = HexToColour(hex);
  return {c.red, c.green, c.blue, 255};
}

// The bands on a transparent canvas. Each band is a trapezoid whose inner corners are the frame's
// inner corners, so neighbours meet on the corner's diagonal; the corner rectangles lie under that
// line, one colour on each side of it.
void DrawBands(Canvas& canvas, double W, double H, const FrameOptions& frame) {
  const double L = frame.left, R = frame.right, T = frame.top, B = frame.bottom;
  const Rgba left = Opaque(frame.leftColour), right = Opaque(frame.rightColour);
  const Rgba top = Opaque(frame.topColour), bottom = Opaque(frame.bottomColour);

  canvas.FillRectangle(0, 0, L, T, top, true);
  canvas.FillRectangle(W - R, 0, R, T, right, true);
  canvas.FillRectangle(W - R, H - B, R, B, bottom, true);
  canvas.FillRectangle(0, H - B, L, B, left, true);
  const Point topBand[] = {{0, 0}, {W, 0}, {W - R, T}, {L, T}};
  const Point rightBand[] = {{W, 0}, {W, H}, {W - R, H - B}, {W - R, T}};
  const Point bottomBand[] = {{W, H}, {0, H}, {L, H - B}, {W - R, H - B}};
  const Point leftBand[] = {{0, H}, {0, 0}, {L, T}, {L, H - B}};
  canvas.FillPolygon(topBand, top, true);
  canvas.FillPolygon(rightBand, right, true);
  canvas.FillPolygon(bottomBand, bottom, true);
  canvas.FillPolygon(leftBand, left, true);
}

}  // namespace

Bitmap FrameStage(Bitmap bitmap, unsigned width, unsigned height, const FrameOptions& frame) {
  if (!bitmap || frame.kind == FrameKind::None) return bitmap;
  if (BitmapDepth(bitmap) != 24) bitmap.reset(FreeImage_ConvertTo24Bits(bitmap.get()));
  if (!bitmap || frame.kind != FrameKind::Solid) return bitmap;

  Canvas bands(static_cast<int>(width), static_cast<int>(height));
  Canvas overlayCanvas(static_cast<int>(width), static_cast<int>(height));
  if (!bands.Ok() || !overlayCanvas.Ok()) return bitmap;
  DrawBands(bands, width, height, frame);
  // Out-of-range opacities are clamped first, e.g. 300 draws at 255 and -5 at 0, which leaves the
  // overlay fully transparent.
  overlayCanvas.Draw(bands, 0, 0, static_cast<uint8_t>(std::clamp(frame.opacity, 0, 255)));

  const Bitmap overlay = CanvasToBitmap(overlayCanvas);
  if (!overlay) return bitmap;
  // The overlay's own alpha blends it over the 24-bit image passed as the background; if
  // compositing fails, the unframed image is returned.
  Bitmap framed(FreeImage_Composite(overlay.get(), FALSE, nullptr, bitmap.get()));
  return framed ? std::move(framed) : std::move(bitmap);
}
