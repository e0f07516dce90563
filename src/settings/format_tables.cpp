#include "settings/format_tables.h"

#include "platform/text_case.h"

#include <FreeImage.h>
#include <IL/il.h>

#include <algorithm>
#include <sstream>

namespace {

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

// clang-format off
const OutputFormat kOutputFormats[] = {
    {"bmp",  Writer::FreeImage, FIF_BMP,   "Windows or OS/2 Bitmap",      "1,4,8,16,24,32",     k31Bits, k31Bits},
    {"dds",  Writer::DevIL,     IL_DDS,    "DirectDraw Surface",          "32",                 k32Bits, k32Bits},
    {"exr",  Writer::FreeImage, FIF_EXR,   "ILM OpenEXR",                 "96",                 k31Bits, k31Bits},
    {"gif",  Writer::FreeImage, FIF_GIF,   "Graphics Interchange Format", "8",                  k16Bits, k16Bits},
    {"hdr",  Writer::FreeImage, FIF_HDR,   "High Dynamic Range Image",    "96",                 kText,   kText},
    {"ico",  Writer::FreeImage, FIF_ICO,   "Windows Icon",                "1,4,8,16,24,32",     256,     256},
    {"j2k",  Writer::FreeImage, FIF_J2K,   "JPEG-2000 Codestream",        "8,24,32,48",         k32Bits, k32Bits},
    {"jng",  Writer::FreeImage, FIF_JNG,   "JPEG Network Graphics",       "24,32",              kJpeg,   kJpeg},
    {"jp2",  Writer::FreeImage, FIF_JP2,   "JPEG-2000 File Format",       "8,24,32,48",         k32Bits, k32Bits},
    {"jpg",  Writer::FreeImage, FIF_JPEG,  "JPEG File Format",            "8,24",               kJpeg,   kJpeg},
    {"jxr",  Writer::FreeImage, FIF_JXR,   "JPEG XR Image Format",        "1,8,16,24,32,48,96", k31Bits, k31Bits},
    {"pbm",  Writer::FreeImage, FIF_PBM,   "Portable Bitmap",             "1",                  kText,   kText},
    {"pcx",  Writer::DevIL,     IL_PCX,    "ZSoft Paintbrush",            "24",                 65534,   65536},
    {"pfm",  Writer::FreeImage, FIF_PFM,   "Portable Floatmap",           "96",                 kText,   kText},
    {"pgm",  Writer::FreeImage, FIF_PGM,   "Portable Greymap",            "8",                  kText,   kText},
    {"png",  Writer::FreeImage, FIF_PNG,   "Portable Network Graphics",   "1,4,8,24,32,48",     k31Bits, k31Bits},
    {"ppm",  Writer::FreeImage, FIF_PPM,   "Portable Pixelmap",           "24,48",              kText,   kText},
    {"psd",  Writer::DevIL,     IL_PSD,    "Adobe Photoshop",             "32",                 30000,   30000},
    {"tga",  Writer::FreeImage, FIF_TARGA, "Truevision Targa",            "8,16,24,32",         k16Bits, k16Bits},
    {"tiff", Writer::FreeImage, FIF_TIFF,  "Tagged Image File Format",    "1,4,8,24,32,48,96",  k32Bits, k32Bits},
    {"wbmp", Writer::FreeImage, FIF_WBMP,  "Wireless Bitmap",             "1",                  k16Bits, k16Bits},
    {"webp", Writer::FreeImage, FIF_WEBP,  "Google WebP Image Format",    "24,32",              16383,   16383},
    {"xpm",  Writer::FreeImage, FIF_XPM,   "X11 Pixmap Format",           "24",                 kText,   kText},
};

const char* const kInputFormats[] = {"bmp"};

const InputFormat kKnownExtensions[] = {
    {"bmp", "bmp", "Windows or OS/2 Bitmap"},
    {"rle", "bmp", "Windows or OS/2 Bitmap"},
    {"dib", "bmp", "Windows or OS/2 Bitmap"},
};
// clang-format on

std::vector<std::string> acceptedExtensions;

}  // namespace

std::span<const OutputFormat> OutputFormats() { return kOutputFormats; }

const OutputFormat* FindOutputFormat(std::string_view extension) {
  for (const OutputFormat& f : kOutputFormats)
    if (extension == f.extension) return &f;
  return nullptr;
}

bool SizeFits(const OutputFormat& format, uint64_t width, uint64_t height) {
  return width <= format.maxWidth && height <= format.maxHeight;
}

std::vector<int> DepthValues(const OutputFormat& format) {
  std::vector<int> depths;
  std::istringstream list(format.depthList);
  for (std::string item; std::getline(list, item, ',');) depths.push_back(std::stoi(item));
  return depths;
}

bool DepthIsValid(const OutputFormat& format, int depth) {
  const auto depths = DepthValues(format);
  return depth == 0 || std::find(depths.begin(), depths.end(), depth) != depths.end();
}

std::string DisplayText(const OutputFormat& format, bool withDescription) {
  std::string text = AsciiUpper(format.extension);
  if (withDescription) text += std::string(" (") + format.description + ")";
  return text;
}

std::string DepthSettingKey(const OutputFormat& format) { return AsciiUpper(format.extension) + " BPP"; }

std::span<const char* const> InputFormats() { return kInputFormats; }

std::span<const InputFormat> KnownExtensions() { return kKnownExtensions; }

const InputFormat* FindKnownExtension(std::string_view extension) {
  for (const InputFormat& row : kKnownExtensions)
    if (extension == row.extension) return &row;
  return nullptr;
}

void RebuildAcceptedInputExtensions() {
  acceptedExtensions.clear();
  for (std::string_view format : kInputFormats)
    for (const InputFormat& row : kKnownExtensions)
      if (format == row.format) acceptedExtensions.emplace_back(row.extension);
}

const std::vector<std::string>& AcceptedInputExtensions() { return acceptedExtensions; }

bool ExtensionIsAccepted(std::string_view extension) {
  const std::string lower = AsciiLower(extension);
  return std::find(acceptedExtensions.begin(), acceptedExtensions.end(), lower) != acceptedExtensions.end();
}
