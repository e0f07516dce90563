#include "engine/stages/resize_stage.h"

#include <algorithm>
#include <cmath>

namespace {

FREE_IMAGE_FILTER ResizeFilter(ResizeAlgorithm algorithm) {
  switch (algorithm) {
    case ResizeAlgorithm::Box: return FILTER_BOX;
    case ResizeAlgorithm::Bilinear: return FILTER_BILINEAR;
    case ResizeAlgorithm::BSpline: return FILTER_BSPLINE;
    case ResizeAlgorithm::CatmullRom: return FILTER_CATMULLROM;
    case ResizeAlgorithm::Lanczos: return FILTER_LANCZOS3;
    default: return FILTER_BICUBIC;
  }
}

// The other side of an image whose longer side becomes `target`, rounded with halves away from zero.
long FollowAspect(int target, unsigned longer, unsigned shorter) {
  const float ratio = static_cast<float>(longer) / static_cast<float>(shorter);
  return std::lround(target / static_cast<double>(ratio));
}

}  // namespace

int TargetSize(int value, SizeUnit unit, unsigned current) {
  if (unit == SizeUnit::Pixels) return value;
  if (unit != SizeUnit::Percent) return 0;
  // nearbyint rounds halves to even in the default rounding mode: 50 % of 101 is 50, of 103 is 52.
  const double pixels = std::nearbyint(value / 100.0 * current);
  return pixels > INT32_MAX ? INT32_MAX : pixels < INT32_MIN ? INT32_MIN : static_cast<int>(pixels);
}

std::optional<ImageSize> ResizedSize(unsigned width, unsigned height, const ResizeOptions& resize) {
  if (!resize.on) return std::nullopt;
  const int w = TargetSize(resize.width, resize.widthUnit, width);
  const int h = TargetSize(resize.height, resize.heightUnit, height);
  if (w <= 0 || h <= 0) return std::nullopt;
  if (static_cast<unsigned>(w) == width && static_cast<unsigned>(h) == height) return std::nullopt;
  if (resize.type == ResizeType::LargeImages && width < static_cast<unsigned>(w) && height < static_cast<unsigned>(h))
    return std::nullopt;

  long newWidth = w, newHeight = h;
  if (resize.keepAspectRatio) {
    if (width >= height) newHeight = FollowAspect(w, width, height);
    else newWidth = FollowAspect(h, height, width);
  }
  // A very flat image keeps at least one pixel on its short side rather than vanishing.
  return ImageSize{static_cast<unsigned>(std::clamp<long>(newWidth, 1, INT32_MAX)),
                   static_cast<unsigned>(std::clamp<long>(newHeight, 1, INT32_MAX))};
}

Bitmap ResizeStage(Bitmap bitmap, unsigned width, unsigned height, const ResizeOptions& resize) {
  if (!bitmap) return bitmap;
  const std::optional<ImageSize> size = ResizedSize(width, height, resize);
  if (!size) return bitmap;
  return Bitmap(FreeImage_Rescale(bitmap.get(), static_cast<int>(size->width), static_cast<int>(size->height),
                                  ResizeFilter(resize.algorithm)));
}
