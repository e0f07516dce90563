// Pictures written by ImageMagick, decoded by us and by ImageMagick itself: both must agree.
#include "platform/picture.h"
#include "engine/bmp/bmp_source.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// One fixed 7x5 picture, the seed pinning the plasma; kAlpha makes alpha grow with column i and
// row j, so pixel (6, 4) gets (6+8)/40 = 0.35, while kCutOut makes column 1 transparent and every
// other pixel opaque.
const std::string kPlasma = "-size 7x5 -seed 4 plasma:fractal";
const std::string kAlpha = " -alpha set -channel A -fx '(i+2*j)/40' +channel";
const std::string kCutOut = " -alpha set -channel A -fx 'i==1?0:1' +channel";

// The project's own BMP reader, which also reads the V4 and V5 headers FreeImage refuses.
FIBITMAP* EngineBmp(const uint8_t* data, size_t size) { return DecodeBmp(data, size).release(); }

// One ImageMagick command per case; tolerance is the largest difference per channel allowed from
// ImageMagick's own decoding, and bmp is the BMP decoder passed to LoadPicture, empty for the
// default.
struct PictureCase {
  std::string name;
  std::string arguments;                          // ImageMagick's, before the output
  std::string output;                             // coder and file name
  std::vector<std::pair<size_t, uint8_t>> bytes;  // what the file must hold, so that the case tests what it says
  bool hasAlpha;
  int tolerance = 0;
  BmpDecoder bmp = {};
};

// Cases that stop before tolerance keep 0 and the default decoder; PngNamedBmp puts PNG data under
// a .bmp name, and it must still load.
const PictureCase kPictureCases[] = {
    {"Bmp24", kPlasma, "BMP3:p.bmp", {{14, 40}, {28, 24}}, false},
    {"Bmp32Alpha", kPlasma + kAlpha + " -define bmp3:alpha=true", "BMP3:p.bmp", {{14, 40}, {28, 32}}, true},
    {"BmpV5AlphaThroughTheEngine", kPlasma + kAlpha, "BMP:p.bmp", {{14, 124}, {28, 32}}, true, 0, EngineBmp},
    {"PngRgba", kPlasma + kAlpha, "PNG32:p.png", {{24, 8}, {25, 6}}, true},
    {"PngPaletteWithTrns", kPlasma + kCutOut + " -colors 8", "PNG8:p.png", {{24, 8}, {25, 3}}, true},
    {"PngGrey", kPlasma + " -colorspace Gray -depth 8", "PNG:p.png", {{24, 8}, {25, 0}}, false},
    {"PngGreyAlpha", kPlasma + " -colorspace Gray" + kAlpha + " -depth 8", "PNG:p.png", {{24, 8}, {25, 4}}, true},
    // ImageMagick truncates 16 bits to 8 where libpng rounds: 23583 is 91 to it and 92 to us.
    {"Png16Bit", kPlasma + kAlpha + " -depth 16", "PNG64:p.png", {{24, 16}, {25, 6}}, true, 1},
    {"PngNamedBmp", kPlasma, "PNG24:p.bmp", {{0, 0x89}, {25, 2}}, false},
    {"JpegRgb", kPlasma + " -quality 90", "JPG:p.jpg", {{0, 0xff}}, false, 2},
    {"JpegGrey", kPlasma + " -colorspace Gray -quality 90", "JPG:p.jpg", {{0, 0xff}}, false, 2},
    {"JpegCmyk", kPlasma + " -colorspace CMYK -quality 95", "JPG:p.jpg", {{0, 0xff}}, false, 3},
};

class PictureFiles : public testing::TestWithParam<PictureCase> {};

}  // namespace

TEST_P(PictureFiles, DecodeAsImageMagickDoes) {
  const PictureCase& c = GetParam();
  ScratchFolder dir;
  // For "BMP3:p.bmp", find gives 4, so coder is "BMP3:" and the file is "p.bmp"; with no colon,
  // npos + 1 wraps to 0 and coder is empty.
  const std::string coder = c.output.substr(0, c.output.find(':') + 1);
  const std::string path = dir.File(c.output.substr(coder.size()));
  const std::string raw = dir.File("witness.rgba");
  std::string output;
  // The coder prefix picks the variant; at() on an offset past a short file throws, and the test
  // fails instead of reading past it.
  ASSERT_EQ(RunCommand("/usr/bin/convert " + c.arguments + " " + Quote(coder + path), &output), 0) << output;
  const std::vector<uint8_t> file = ReadBytes(path);
  for (const auto& [offset, value] : c.bytes) ASSERT_EQ(file.at(offset), value) << "byte " << offset;
  // ImageMagick turns its own file into raw 8-bit RGBA, four bytes per pixel in row order: the
  // reference for the loader's bytes.
  ASSERT_EQ(RunCommand("/usr/bin/convert " + Quote(path) + " -depth 8 " + Quote("rgba:" + raw), &output), 0) << output;
  const std::vector<uint8_t> witness = ReadBytes(raw);

  const std::optional<Picture> picture = LoadPicture(path, c.bmp);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 7);
  EXPECT_EQ(picture->height, 5);
  EXPECT_EQ(picture->hasAlpha, c.hasAlpha);
  // The witness is always 7 * 5 * 4 = 140 bytes, so the loader must give four channels even when
  // hasAlpha is false.
  ASSERT_EQ(picture->rgba.size(), witness.size());
  // Byte 29 is pixel 7, channel 1: the second channel of the first pixel of the second row.
  for (size_t i = 0; i < witness.size(); ++i)
    ASSERT_NEAR(picture->rgba[i], witness[i], c.tolerance) << "pixel " << i / 4 << " channel " << i % 4;
}

// The case names become the test names, as in Picture/PictureFiles.DecodeAsImageMagickDoes/Bmp24.
INSTANTIATE_TEST_SUITE_P(Picture, PictureFiles, testing::ValuesIn(kPictureCases),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

namespace {

// Bitwise CRC-32 as PNG chunks carry it: the register starts at all ones, each byte is folded in
// from its low bit, and the result is inverted.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xffffffff;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
  }
  return ~crc;
}

// Most significant byte first, as PNG stores lengths, sizes and CRCs: 13 becomes 0, 0, 0, 13.
void PutBe32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// A PNG signature and a well-formed header chunk claiming the given size, and nothing more.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 13 is the IHDR data length: four bytes of width, four of height, then five one-byte fields.
  PutBe32(bytes, 13);
  // The CRC covers the chunk type and data but not the length, so it starts right after the
  // length.
  const size_t chunk = bytes.size();
  bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
  PutBe32(bytes, width);
  PutBe32(bytes, height);
  // Bit depth, colour type, compression, filter and interlace.
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
  PutBe32(bytes, Crc32(bytes.data() + chunk, bytes.size() - chunk));
  return bytes;
}

// Keeps size / 2 bytes, rounded down: a 9-byte file keeps 4. The copy taken by value leaves the
// caller's bytes as they were.
std::vector<uint8_t> FirstHalf(std::vector<uint8_t> bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

}  // namespace

TEST(Picture, DamagedMissingAndForeignFilesGiveNothing) {
  ScratchFolder dir;
  std::string output;
  const std::string png = dir.File("whole.png"), jpeg = dir.File("whole.jpg"), bmp = dir.File("whole.bmp");
  ASSERT_EQ(RunCommand("/usr/bin/convert -size 64x48 -seed 2 plasma:fractal PNG24:" + Quote(png) +
                           " && /usr/bin/convert -size 64x48 -seed 2 plasma:fractal -quality 90 " + Quote(jpeg) +
                           " && /usr/bin/convert -size 64x48 -seed 2 plasma:fractal BMP3:" + Quote(bmp),
                       &output),
            0)
      << output;
  // Whole, all three load, so each failure below comes from the damage and not from the format.
  ASSERT_TRUE(LoadPicture(png) && LoadPicture(jpeg) && LoadPicture(bmp));  // whole, they load

  // wide.png and huge.png carry valid headers and no image data; huge claims 20000 * 20000 pixels,
  // 1.6 billion bytes at four per pixel.
  const std::pair<std::string, std::vector<uint8_t>> files[] = {
      {"empty.png", {}},
      {"text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '\n'}},
      {"half.png", FirstHalf(ReadBytes(png))},
      {"half.jpg", FirstHalf(ReadBytes(jpeg))},
      {"half.bmp", FirstHalf(ReadBytes(bmp))},
      {"signature.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3}},
      {"markers.jpg", {0xff, 0xd8, 0xff, 0xe0, 0, 2}},
      {"wide.png", PngClaiming(40000, 8)},
      {"huge.png", PngClaiming(20000, 20000)},
  };
  // Every damaged file must give nothing through the default BMP decoder and through the engine's.
  for (const auto& [name, bytes] : files) {
    WriteBytes(dir.File(name), bytes);
    EXPECT_FALSE(LoadPicture(dir.File(name))) << name;
    EXPECT_FALSE(LoadPicture(dir.File(name), EngineBmp)) << name;
  }
  EXPECT_FALSE(LoadPicture(dir.File("missing.png")));
  // A folder's path gives nothing, like a missing file.
  EXPECT_FALSE(LoadPicture(dir.Path()));  // a folder
}
