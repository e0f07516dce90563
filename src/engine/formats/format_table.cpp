// Adding an output format takes two places: its row in kOutputFormats below (in the list's order,
// which every list of formats follows), and, when no writer here serves it, the file of its own
// writer, called through one small function in the writers' block below. Its bit-depth setting
// "<EXT> BPP" and any options belong to the settings table as every setting does; its console
// options (--<EXT>-BPP and one per option) are made from the row.
#include "engine/formats/format_table.h"

#include "engine/writers/bilevel_writer.h"
#include "engine/writers/bmp_writer.h"
#include "engine/writers/devil_writer.h"
#include "engine/writers/exact_bmp_writer.h"
#include "engine/writers/freeimage_io.h"
#include "engine/writers/ico_writer.h"
#include "engine/writers/j2k_writer.h"
#include "engine/writers/jxr_writer.h"
#include "engine/writers/pfm_writer.h"
#include "engine/writers/png_writer.h"
#include "platform/text_case.h"

#include <IL/il.h>

#include <algorithm>

namespace {

// The writers, each called alike.

FREE_IMAGE_FORMAT FreeImageFormat(const WriteRequest& request) {
  return static_cast<FREE_IMAGE_FORMAT>(request.format.formatNumber);
}

bool ThroughFreeImage(FIBITMAP* dib, const WriteRequest& request, const std::string& path) {
  return SaveWithFreeImage(FreeImageFormat(request), dib, request.saveFlags, path);
}

bool ThroughDevil(FIBITMAP* dib, const WriteRequest& request, const std::string& path) {
  return WriteWithDevil(dib, request.format.formatNumber, request.format.mipmaps, path);
}

bool Bmp(FIBITMAP* dib, const WriteRequest& request, const std::string& path) {
  return request.depth == 8 && request.exactColourTable ? WriteExactBmp(dib, request.saveFlags, path)
                                                        : WriteBmp(dib, request.saveFlags, path);
}

bool Png(FIBITMAP* dib, const WriteRequest& request, const std::string& path) {
  return WritePng(dib, request.saveFlags, path);
}

bool Jxr(FIBITMAP* dib, const WriteRequest&, const std::string& path) { return WriteJxr(dib, path); }

bool Pfm(FIBITMAP* dib, const WriteRequest&, const std::string& path) { return WritePfm(dib, path); }

bool Bilevel(FIBITMAP* dib, const WriteRequest& request, const std::string& path) {
  return WriteBilevel(dib, FreeImageFormat(request), request.saveFlags, path);
}

bool Jpeg2000(FIBITMAP* dib, const WriteRequest& request, const std::string& path) {
  return WriteJpeg2000(dib, FreeImageFormat(request), path);
}

bool Ico(FIBITMAP* dib, const WriteRequest& request, const std::string& path) {
  if (FreeImageWritesIco(FreeImage_GetWidth(dib), FreeImage_GetHeight(dib), FreeImage_GetBPP(dib)))
    return ThroughFreeImage(dib, request, path);
  return WriteIco(dib, path);
}

// The save flags, each from its format's options.

// The flag that stands for an option's value; 0 for a value outside the list.
int32_t Pick(int32_t value, std::initializer_list<int32_t> flagByValue) {
  if (value < 0 || static_cast<size_t>(value) >= flagByValue.size()) return 0;
  return flagByValue.begin()[value];
}

int32_t BmpFlags(const Settings& s) { return Pick(s.output.bmpCompression, {0, BMP_SAVE_RLE}); }

int32_t ExrFlags(const Settings& s) {
  return Pick(s.output.exrCompression, {EXR_NONE, EXR_ZIP, EXR_PIZ, EXR_PXR24, EXR_B44});
}

int32_t JpgFlags(const Settings& s) {
  return s.output.jpgQuality |
         Pick(s.output.jpgChroma,
              {JPEG_SUBSAMPLING_444, JPEG_SUBSAMPLING_422, JPEG_SUBSAMPLING_420, JPEG_SUBSAMPLING_411}) |
         Pick(s.output.jpgSaveAs, {0, JPEG_BASELINE, JPEG_OPTIMIZE, JPEG_PROGRESSIVE});
}

int32_t JxrFlags(const Settings&) { return JXR_LOSSLESS; }

int32_t PngFlags(const Settings& s) {
  return Pick(s.output.pngCompression,
              {PNG_Z_NO_COMPRESSION, PNG_Z_BEST_SPEED, PNG_Z_DEFAULT_COMPRESSION, PNG_Z_BEST_COMPRESSION}) |
         (s.output.pngInterlaced != 0 ? PNG_INTERLACED : 0);
}

int32_t TgaFlags(const Settings& s) { return Pick(s.output.tgaCompression, {0, TARGA_SAVE_RLE}); }

int32_t TiffFlags(const Settings& s) {
  return Pick(s.output.tiffCompression, {TIFF_NONE, TIFF_CCITTFAX3, TIFF_CCITTFAX4, TIFF_PACKBITS, TIFF_DEFLATE,
                                         TIFF_ADOBE_DEFLATE, TIFF_LZW, TIFF_JPEG, TIFF_LOGLUV}) |
         (s.output.tiffColorModel == 1 ? TIFF_CMYK : 0);
}

int32_t WebpFlags(const Settings&) { return WEBP_LOSSLESS; }

// The options besides the bit depth, in the order of their settings.

constexpr std::string_view kRle[] = {"None", "RLE"};
constexpr std::string_view kBmpColorTable[] = {"Auto", "Exact"};
constexpr std::string_view kExrCompression[] = {"None", "ZIP", "PIZ", "PXR24", "B44"};
constexpr std::string_view kJpgChroma[] = {"None", "Low", "Medium", "High"};
constexpr std::string_view kJpgSaveAs[] = {"Baseline Standard", "Baseline Simple", "Baseline Optimized", "Progressive"};
constexpr std::string_view kPcxCompression[] = {"RLE"};
constexpr std::string_view kPngCompression[] = {"None", "ZLIB1", "ZLIB6", "ZLIB9"};
constexpr std::string_view kTiffCompression[] = {"None",         "CCITTFAX3", "CCITTFAX4", "PACKBITS", "DEFLATE",
                                                 "ADOBEDEFLATE", "LZW",       "JPEG",      "LOGLUV"};
constexpr std::string_view kTiffColorModel[] = {"RGB", "CMYK"};

using enum OptionControl;
const FormatOption kBmpOptions[] = {
    {.caption = "Compression",
     .field = &settings.output.bmpCompression,
     .control = List,
     .items = kRle,
     .meaning = "Compression of BMP outputs: none, or rle for run-length encoding."},
    {.caption = "Color Table",
     .field = &settings.output.bmpColorTable,
     .control = List,
     .items = kBmpColorTable,
     .meaning = "Colour table of 8-bit BMP outputs: auto writes all 256 entries, exact only the colours the "
                "image uses."},
};
const FormatOption kExrOptions[] = {
    {.caption = "Compression",
     .field = &settings.output.exrCompression,
     .control = List,
     .items = kExrCompression,
     .meaning = "Compression of EXR outputs: none, zip, piz, pxr24 or b44."},
};
const FormatOption kJpgOptions[] = {
    {.caption = "Image Quality",
     .field = &settings.output.jpgQuality,
     .control = Slider,
     .low = 1,
     .high = 100,
     .meaning = "JPEG quality, 1 to 100: a higher one gives a better picture and a larger file."},
    {.caption = "Chroma Subsampling",
     .field = &settings.output.jpgChroma,
     .control = List,
     .items = kJpgChroma,
     .reportLabel = "JPG Chroma Subsampling",
     .meaning = "Chroma subsampling of JPEG outputs: none (4:4:4), low (4:2:2), medium (4:2:0) or high (4:1:1)."},
    {.caption = "Save As",
     .field = &settings.output.jpgSaveAs,
     .control = List,
     .items = kJpgSaveAs,
     .meaning = "Kind of JPEG written: standard, simple (baseline), optimized or progressive."},
};
// pcx is always written run-length encoded: the list only shows it.
const FormatOption kPcxOptions[] = {
    {.caption = "Compression", .field = {}, .control = ShownOnly, .items = kPcxCompression}};
const FormatOption kPngOptions[] = {
    {.caption = "Compression",
     .field = &settings.output.pngCompression,
     .control = List,
     .items = kPngCompression,
     .meaning = "Compression of PNG outputs: none, or zlib1, zlib6 or zlib9 for zlib level 1, 6 or 9."},
    {.caption = "Interlaced",
     .field = &settings.output.pngInterlaced,
     .control = CheckBox,
     .meaning = "Writes PNG outputs with Adam7 interlacing."},
};
const FormatOption kTgaOptions[] = {
    {.caption = "Compression",
     .field = &settings.output.tgaCompression,
     .control = List,
     .items = kRle,
     .meaning = "Compression of TGA outputs: none, or rle for run-length encoding."},
};
const FormatOption kTiffOptions[] = {
    {.caption = "Compression",
     .field = &settings.output.tiffCompression,
     .control = List,
     .items = kTiffCompression,
     .meaning = "Compression of TIFF outputs: none, ccittfax3, ccittfax4, packbits, deflate, adobedeflate, lzw, "
                "jpeg or logluv."},
    {.caption = "Color Model",
     .field = &settings.output.tiffColorModel,
     .control = List,
     .items = kTiffColorModel,
     .meaning = "Colour model of TIFF outputs."},
};

// The largest sides, from the header fields each writer fills in. Sizes written as decimal text
// (hdr, netpbm, xpm) and unsigned 32-bit fields (dds, JPEG 2000, tiff) hold any image FreeImage can
// make. Signed 32-bit fields (bmp, exr; jxrlib's sizes) and PNG's 31 bits stop at 2^31 - 1. gif
// and tga have 16-bit fields; wbmp's sizes have no fixed width, but readers such as FreeImage keep
// 16 bits.
// pcx stores the last column and row in 16 bits and the bytes of a row as an even 16-bit number:
// 65534 columns, 65536 rows. libjpeg refuses sides above 65500 (also inside jng), libwebp above
// 16383. psd stops at 30000 (larger images need Photoshop's big-document format), and readers such
// as ImageMagick refuse more; icons stop at 256.
constexpr uint32_t kText = UINT32_MAX;
constexpr uint32_t k32Bits = UINT32_MAX;
constexpr uint32_t k31Bits = INT32_MAX;
constexpr uint32_t k16Bits = 65535;
constexpr uint32_t kJpeg = 65500;

// Writers' memory besides the image (see WriterCost). bmp: the encoded file and our copy of it; a
// run-length file may outgrow its raw rows. png: the filtered rows, then the compressed file. jxr:
// the rows in the codec's layout, its stripes, then the file. OpenJPEG: 32-bit samples per channel,
// in the image and again in the tile. DevIL: a widened copy, its raw pixels, its own image, mipmaps,
// the compressor. libjpeg: a palette image is widened to 24 bits first. webp: a copy of the image
// (encoded apart so that a stop need not wait), ARGB and YUV planes.
// exr: half-float rows.
constexpr WriterCost kDevilCost{1, 24}, kOpenJpegCost{1, 32}, kJpegCost{1, 3};

using enum Library;
using enum EightBits;
using enum SixteenBits;

// clang-format off
const OutputFormat kOutputFormats[] = {
    {.extension = "bmp", .description = "Windows or OS/2 Bitmap", .library = FreeImage, .formatNumber = FIF_BMP,
     .write = Bmp, .depths = {1, 4, 8, 16, 24, 32}, .maxWidth = k31Bits, .maxHeight = k31Bits,
     .saveFlags = BmpFlags, .options = kBmpOptions, .cost = {3, 0}},
    {.extension = "dds", .description = "DirectDraw Surface", .library = DevIL, .formatNumber = IL_DDS,
     .write = ThroughDevil, .depths = {32}, .maxWidth = k32Bits, .maxHeight = k32Bits,
     .parallelSaves = false, .mipmaps = true, .cost = kDevilCost},
    {.extension = "exr", .description = "ILM OpenEXR", .library = FreeImage, .formatNumber = FIF_EXR,
     .write = ThroughFreeImage, .depths = {96}, .maxWidth = k31Bits, .maxHeight = k31Bits,
     .saveFlags = ExrFlags, .options = kExrOptions, .cost = {1, 12}},
    {.extension = "gif", .description = "Graphics Interchange Format", .library = FreeImage, .formatNumber = FIF_GIF,
     .write = ThroughFreeImage, .depths = {8}, .maxWidth = k16Bits, .maxHeight = k16Bits},
    {.extension = "hdr", .description = "High Dynamic Range Image", .library = FreeImage, .formatNumber = FIF_HDR,
     .write = ThroughFreeImage, .depths = {96}, .maxWidth = kText, .maxHeight = kText},
    {.extension = "ico", .description = "Windows Icon", .library = FreeImage, .formatNumber = FIF_ICO,
     .proseName = "icon",
     .write = Ico, .depths = {1, 4, 8, 16, 24, 32}, .maxWidth = 256, .maxHeight = 256,
     .stretchAbove = 128, .sixteenBits = Rgb555},
    {.extension = "j2k", .description = "JPEG-2000 Codestream", .library = FreeImage, .formatNumber = FIF_J2K,
     .write = Jpeg2000, .depths = {8, 24, 32, 48}, .maxWidth = k32Bits, .maxHeight = k32Bits,
     .eightBits = Grey, .cost = kOpenJpegCost},
    {.extension = "jng", .description = "JPEG Network Graphics", .library = FreeImage, .formatNumber = FIF_JNG,
     .write = ThroughFreeImage, .depths = {24, 32}, .maxWidth = kJpeg, .maxHeight = kJpeg, .cost = kJpegCost},
    {.extension = "jp2", .description = "JPEG-2000 File Format", .library = FreeImage, .formatNumber = FIF_JP2,
     .write = Jpeg2000, .depths = {8, 24, 32, 48}, .maxWidth = k32Bits, .maxHeight = k32Bits,
     .eightBits = Grey, .cost = kOpenJpegCost},
    {.extension = "jpg", .description = "JPEG File Format", .library = FreeImage, .formatNumber = FIF_JPEG,
     .proseName = "JPEG",
     .write = ThroughFreeImage, .depths = {8, 24}, .maxWidth = kJpeg, .maxHeight = kJpeg,
     .saveFlags = JpgFlags, .options = kJpgOptions, .eightBits = Grey, .cost = kJpegCost},
    {.extension = "jxr", .description = "JPEG XR Image Format", .library = FreeImage, .formatNumber = FIF_JXR,
     .proseName = "JPEG XR",
     .write = Jxr, .depths = {1, 8, 16, 24, 32, 48, 96}, .maxWidth = k31Bits, .maxHeight = k31Bits,
     .saveFlags = JxrFlags, .eightBits = Grey, .cost = {2, 4}},
    {.extension = "pbm", .description = "Portable Bitmap", .library = FreeImage, .formatNumber = FIF_PBM,
     .write = Bilevel, .depths = {1}, .maxWidth = kText, .maxHeight = kText},
    {.extension = "pcx", .description = "ZSoft Paintbrush", .library = DevIL, .formatNumber = IL_PCX,
     .write = ThroughDevil, .depths = {24}, .maxWidth = 65534, .maxHeight = 65536,
     .options = kPcxOptions, .parallelSaves = false, .cost = kDevilCost},
    {.extension = "pfm", .description = "Portable Floatmap", .library = FreeImage, .formatNumber = FIF_PFM,
     .write = Pfm, .depths = {96}, .maxWidth = kText, .maxHeight = kText},
    {.extension = "pgm", .description = "Portable Greymap", .library = FreeImage, .formatNumber = FIF_PGM,
     .write = ThroughFreeImage, .depths = {8}, .maxWidth = kText, .maxHeight = kText, .eightBits = GreyLevels},
    {.extension = "png", .description = "Portable Network Graphics", .library = FreeImage, .formatNumber = FIF_PNG,
     .write = Png, .depths = {1, 4, 8, 24, 32, 48}, .maxWidth = k31Bits, .maxHeight = k31Bits,
     .saveFlags = PngFlags, .options = kPngOptions, .cost = {2, 0}},
    {.extension = "ppm", .description = "Portable Pixelmap", .library = FreeImage, .formatNumber = FIF_PPM,
     .write = ThroughFreeImage, .depths = {24, 48}, .maxWidth = kText, .maxHeight = kText},
    {.extension = "psd", .description = "Adobe Photoshop", .library = DevIL, .formatNumber = IL_PSD,
     .write = ThroughDevil, .depths = {32}, .maxWidth = 30000, .maxHeight = 30000,
     .parallelSaves = false, .cost = kDevilCost},
    {.extension = "tga", .description = "Truevision Targa", .library = FreeImage, .formatNumber = FIF_TARGA,
     .write = ThroughFreeImage, .depths = {8, 16, 24, 32}, .maxWidth = k16Bits, .maxHeight = k16Bits,
     .saveFlags = TgaFlags, .options = kTgaOptions, .sixteenBits = Rgb555},
    {.extension = "tiff", .description = "Tagged Image File Format", .library = FreeImage, .formatNumber = FIF_TIFF,
     .write = ThroughFreeImage, .depths = {1, 4, 8, 24, 32, 48, 96}, .maxWidth = k32Bits, .maxHeight = k32Bits,
     .saveFlags = TiffFlags, .options = kTiffOptions},
    {.extension = "wbmp", .description = "Wireless Bitmap", .library = FreeImage, .formatNumber = FIF_WBMP,
     .write = Bilevel, .depths = {1}, .maxWidth = k16Bits, .maxHeight = k16Bits},
    {.extension = "webp", .description = "Google WebP Image Format", .library = FreeImage, .formatNumber = FIF_WEBP,
     .proseName = "WebP",
     .write = ThroughFreeImage, .depths = {24, 32}, .maxWidth = 16383, .maxHeight = 16383,
     .saveFlags = WebpFlags, .cost = {1, 16}},
    // FreeImage's XPM plug-in builds every colour code in one static buffer.
    {.extension = "xpm", .description = "X11 Pixmap Format", .library = FreeImage, .formatNumber = FIF_XPM,
     .write = ThroughFreeImage, .depths = {24}, .maxWidth = kText, .maxHeight = kText, .parallelSaves = false},
};
// clang-format on

}  // namespace

bool DepthList::Holds(int depth) const { return std::find(begin(), end(), depth) != end(); }

std::span<const OutputFormat> OutputFormats() { return kOutputFormats; }

const OutputFormat* FindOutputFormat(std::string_view extension) {
  for (const OutputFormat& f : kOutputFormats)
    if (extension == f.extension) return &f;
  return nullptr;
}

bool SizeFits(const OutputFormat& format, uint64_t width, uint64_t height) {
  return width <= format.maxWidth && height <= format.maxHeight;
}

bool DepthIsValid(const OutputFormat& format, int depth) { return depth == 0 || format.depths.Holds(depth); }

std::string DepthsText(const OutputFormat& format) {
  std::string text;
  for (const int depth : format.depths) text += (text.empty() ? "" : ", ") + std::to_string(depth);
  return text;
}

std::string DisplayText(const OutputFormat& format, bool withDescription) {
  std::string text = AsciiUpper(format.extension);
  if (withDescription) text += " (" + std::string(format.description) + ")";
  return text;
}

std::string DepthSettingKey(const OutputFormat& format) { return AsciiUpper(format.extension) + " BPP"; }

const SettingRow* DepthSetting(const OutputFormat& format) { return FindSetting("Output", DepthSettingKey(format)); }

const SettingRow* OptionSetting(const FormatOption& option) {
  if (option.control == OptionControl::ShownOnly) return nullptr;
  return SettingRowOf(option.field);
}

const SettingRow* OptionOutOfRange(const Settings& from, const OutputFormat& format) {
  for (const FormatOption& option : format.options) {
    const SettingRow* setting = OptionSetting(option);
    if (!setting || option.low >= option.high) continue;
    const int32_t value = SettingInt(from, *setting);
    if (value < option.low || value > option.high) return setting;
  }
  return nullptr;
}

std::string ProseName(const OutputFormat& format) {
  return format.proseName.empty() ? AsciiUpper(format.extension) : std::string(format.proseName);
}

std::string OptionName(const SettingRow& setting) {
  std::string name = AsciiLower(setting.key);
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}
