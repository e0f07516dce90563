#include "engine/stages/output_depth.h"

#include "engine/formats/format_table.h"

namespace {

// FreeImage's conversions leave the input alone and return a new bitmap (or null).
Bitmap Convert(const Bitmap& from, FIBITMAP* (*conversion)(FIBITMAP*)) { return Bitmap(conversion(from.get())); }

Bitmap ConvertTo(Bitmap bitmap, int depth, const OutputFormat& format) {
  switch (depth) {
    case 96:
      // FreeImage reads any RGB bitmap as three or four bytes a pixel here: 16-bit pixels would be
      // read as garbage, past the end of each row.
      if (BitmapDepth(bitmap) == 16) bitmap = Convert(bitmap, FreeImage_ConvertTo24Bits);
      if (!bitmap) return nullptr;
      return Convert(bitmap, FreeImage_ConvertToRGBF);
    case 48: return Convert(bitmap, FreeImage_ConvertToRGB16);
    case 32: return Convert(bitmap, FreeImage_ConvertTo32Bits);
    case 24: return Convert(bitmap, FreeImage_ConvertTo24Bits);
    case 16:
      if (BitmapDepth(bitmap) > 32) bitmap = Convert(bitmap, FreeImage_ConvertTo24Bits);
      if (!bitmap) return nullptr;
      return Convert(bitmap, format.sixteenBits == SixteenBits::Rgb555 ? FreeImage_ConvertTo16Bits555
                                                                       : FreeImage_ConvertTo16Bits565);
    case 8:
      if (format.eightBits == EightBits::Grey) return Convert(bitmap, FreeImage_ConvertTo8Bits);
      if (format.eightBits == EightBits::GreyLevels) return Convert(bitmap, FreeImage_ConvertToGreyscale);
      if (BitmapDepth(bitmap) != 24) bitmap = Convert(bitmap, FreeImage_ConvertTo24Bits);
      if (!bitmap) return nullptr;
      return Bitmap(FreeImage_ColorQuantizeEx(bitmap.get(), FIQ_WUQUANT, 256, 0, nullptr));
    case 4: return Convert(bitmap, FreeImage_ConvertTo4Bits);
    case 1: return Bitmap(FreeImage_Dither(bitmap.get(), FID_FS));
    default: return nullptr;
  }
}

// Already what the format stores at the output depth. Where 8 bits hold grey levels, a palette image
// (an 8-bit colour source) holds indices instead, so it is converted although its depth is right.
bool AlreadyStored(const Bitmap& bitmap, int depth, const OutputFormat& format) {
  if (BitmapDepth(bitmap) != static_cast<unsigned>(depth)) return false;
  // A format whose 16-bit words are 5-5-5 (tga, ico) would store 5-6-5 words as they are, shifting
  // green into red; formats that hold either layout keep the source's.
  if (depth == 16 && format.sixteenBits == SixteenBits::Rgb555)
    return FreeImage_GetGreenMask(bitmap.get()) == FI16_555_GREEN_MASK;
  return format.eightBits != EightBits::GreyLevels || BitmapDepth(bitmap) > 8 ||
         FreeImage_GetColorType(bitmap.get()) == FIC_MINISBLACK;
}

}  // namespace

int AutomaticDepth(std::string_view extension, int sourceDepth) {
  const OutputFormat* format = FindOutputFormat(extension);
  if (!format) return 0;
  for (const int depth : format->depths)
    if (depth >= sourceDepth) return depth;
  return format->depths.back();
}

void ResolveOutputDepth(FileState& file, const OutputOptions& output) {
  if (output.automaticDepth) file.outputBitDepth = AutomaticDepth(output.extension, file.sourceBitDepth);
}

Bitmap BitDepthStage(Bitmap bitmap, FileState& file, const OutputOptions& output) {
  if (!bitmap || !output.format) return nullptr;
  ResolveOutputDepth(file, output);
  if (AlreadyStored(bitmap, file.outputBitDepth, *output.format)) return bitmap;
  return ConvertTo(std::move(bitmap), file.outputBitDepth, *output.format);
}
