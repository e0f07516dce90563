/*
 * Places a watermark bitmap over an image. PlaceWatermark rotates the watermark, works out the
 * area it may use, crops it to that area minus the offsets, picks its corner from the position and
 * pastes it onto an empty layer the size of the image, which is then composited over the image.
 * Any step that fails or leaves no room returns the image as it came.
 */
#include "engine/stages/watermark_placement.h"

namespace {

// Signed, so subtracting frame widths and offsets can go negative and be caught later.
struct Area {
  long left = 0, top = 0, width = 0, height = 0;
};

Area AvailableArea(unsigned width, unsigned height, Boundary boundary, const FrameOptions& frame) {
  // The inside of the frame: a 100-pixel-wide image with 10-pixel left and right frame gives left
  // 10 and width 80.
  if (frame.kind != FrameKind::None && boundary == Boundary::Frame)
    return {frame.left, frame.top, static_cast<long>(width) - frame.left - frame.right,
            static_cast<long>(height) - frame.top - frame.bottom};
  return {0, 0, static_cast<long>(width), static_cast<long>(height)};
}

}  // namespace

Bitmap PlaceWatermark(Bitmap image, Bitmap watermark, unsigned width, unsigned height,
                      const WatermarkPlacement& placement, const FrameOptions& frame) {
  if (!image || !watermark) return image;
  // No background colour is given to the rotation.
  if (placement.rotation > 0 && placement.rotation < 360)
    watermark.reset(FreeImage_Rotate(watermark.get(), placement.rotation, nullptr));
  if (!watermark) return image;

  const Area area = AvailableArea(width, height, placement.boundary, frame);
  const long X = placement.xOffset, Y = placement.yOffset;
  long w = BitmapWidth(watermark), h = BitmapHeight(watermark);
  // Cropped so that offset plus width fits the area: area width 80, X 20 and w 70 give 60.
  const long croppedWidth = w + X > area.width ? area.width - X : w;
  const long croppedHeight = h + Y > area.height ? area.height - Y : h;
  if (croppedWidth != w || croppedHeight != h) {
    // The offsets leave no room at all, so the watermark is left out.
    if (croppedWidth <= 0 || croppedHeight <= 0) return image;
    watermark.reset(
        FreeImage_Copy(watermark.get(), 0, 0, static_cast<int>(croppedWidth), static_cast<int>(croppedHeight)));
    if (!watermark) return image;
    w = croppedWidth;
    h = croppedHeight;
  }

  long x = 0, y = 0;
  // Right and bottom positions measure the offset in from the far edge, and centred positions
  // ignore it: area 80, w 60 and X 20 give centre 10 and right 0.
  const long centreX = (area.width - w) / 2, rightX = area.width - w - X;
  const long middleY = (area.height - h) / 2, bottomY = area.height - h - Y;
  switch (placement.position) {
    case Position::TopLeft: x = X, y = Y; break;
    case Position::TopCentre: x = centreX, y = Y; break;
    case Position::TopRight: x = rightX, y = Y; break;
    case Position::MiddleLeft: x = X, y = middleY; break;
    case Position::MiddleCentre: x = centreX, y = middleY; break;
    case Position::MiddleRight: x = rightX, y = middleY; break;
    case Position::BottomLeft: x = X, y = bottomY; break;
    case Position::BottomCentre: x = centreX, y = bottomY; break;
    case Position::BottomRight: x = rightX, y = bottomY; break;
    default: break;
  }
  // The position so far is relative to the area; this moves it to image coordinates.
  x += area.left;
  y += area.top;
  // FreeImage pastes only what fits entirely; anything else leaves the image untouched.
  if (x < 0 || y < 0 || x + w > static_cast<long>(width) || y + h > static_cast<long>(height)) return image;

  // The layer has the watermark's depth and the image's size, so the watermark sits at (x, y) on
  // it.
  Bitmap layer(FreeImage_AllocateT(FIT_BITMAP, static_cast<int>(width), static_cast<int>(height),
                                   static_cast<int>(BitmapDepth(watermark))));
  // A paste "alpha" of 255 would blend the watermark into the empty layer at 255/256, dimming every
  // colour and leaving opaque pixels slightly see-through; above 255 FreeImage copies it as it is.
  constexpr int kCopy = 256;
  if (!layer || !FreeImage_Paste(layer.get(), watermark.get(), static_cast<int>(x), static_cast<int>(y), kCopy))
    return image;
  // The layer goes in the foreground and the image is the background.
  Bitmap composed(FreeImage_Composite(layer.get(), FALSE, nullptr, image.get()));
  // A failed composite returns the image unchanged.
  return composed ? std::move(composed) : std::move(image);
}
