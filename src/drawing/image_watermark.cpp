#include "drawing/image_watermark.h"

#include "drawing/canvas.h"
#include "drawing/drawing_handover.h"
#include "engine/bmp/bmp_source.h"
#include "platform/picture.h"

#include <algorithm>

Bitmap RenderImageWatermark(const ImageWatermarkOptions& image) {
  // Watermark bitmaps get the same BMP reader as the sources, V4 and V5 headers included.
  const auto picture =
      LoadPicture(image.path, [](const uint8_t* data, size_t size) { return DecodeBmp(data, size).release(); });
  if (!picture) return nullptr;
  const Canvas source = Canvas::FromRgba(picture->width, picture->height, picture->rgba);
  Canvas canvas(picture->width, picture->height);
  if (!source.Ok() || !canvas.Ok()) return nullptr;
  // A picture without alpha is drawn over black, so at lower opacities it darkens but stays opaque.
  if (!picture->hasAlpha) canvas.Fill({0, 0, 0, 255});
  const auto opacity = static_cast<uint8_t>(std::clamp(image.opacity, 0, 255));
  if (image.greyscale) canvas.DrawFiltered(source, 0, 0, opacity, GreyPixel);
  else canvas.Draw(source, 0, 0, opacity);
  return CanvasToBitmap(canvas);
}
