// What other programs see in the formats whose library writers store something else than the
// image: pbm bits, pgm grey levels and dds transparency, read by ImageMagick and from the bytes.
#include "settings/settings.h"
#include "support/conversion.h"
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using FormatPixelsTest = ConversionTest;

// Red, green, blue and alpha of every pixel, rows from the top, as ImageMagick decodes `path`.
std::vector<uint8_t> DecodeRgba(const std::string& path, const ScratchFolder& dir) {
  const std::string raw = dir.File("pixels.rgba");
  std::remove(raw.c_str());
  if (RunCommand("/usr/bin/convert " + Quote(path) + " -depth 8 " + Quote("rgba:" + raw)) != 0) return {};
  return ReadBytes(raw);
}

// The pixel bytes of a binary pbm or pgm file: whatever follows the three header fields
// ("P4 16 8\n", "P5 16 8 255\n"), comments aside.
std::vector<uint8_t> PnmBody(const std::string& path, int fields) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  size_t at = 2;  // after the magic number
  for (int field = 0; field < fields; ++field) {
    while (at < bytes.size() && (std::isspace(bytes[at]) || bytes[at] == '#')) {
      if (bytes[at] == '#')
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      ++at;
    }
    while (at < bytes.size() && std::isdigit(bytes[at])) ++at;
  }
  return {bytes.begin() + static_cast<long>(std::min(at + 1, bytes.size())), bytes.end()};
}

// A 16 × 8 image whose left half is black and right half white, as a 1-bit bitmap whose palette
// lists `first` and then the other colour.
Bitmap HalfBlack1Bit(uint32_t first) {
  Bitmap dib(FreeImage_Allocate(16, 8, 1));
  RGBQUAD* palette = FreeImage_GetPalette(dib.get());
  const BYTE a = first ? 255 : 0, b = first ? 0 : 255;
  palette[0] = RGBQUAD{a, a, a, 0};
  palette[1] = RGBQUAD{b, b, b, 0};
  const BYTE blackIndex = first ? 1 : 0;
  for (unsigned y = 0; y < 8; ++y)
    for (unsigned x = 0; x < 16; ++x) {
      BYTE index = x < 8 ? blackIndex : static_cast<BYTE>(1 - blackIndex);
      FreeImage_SetPixelIndex(dib.get(), x, y, &index);
    }
  return dib;
}

}  // namespace

// In a pbm file a set bit is black, in a wbmp file white. Sources in colour (dithered), with a
// black-first palette and with a white-first palette must all come out as the image, not its negative.
TEST_F(FormatPixelsTest, BilevelFormatsShowTheImageNotItsNegative) {
  Bitmap colour = MakeFilled(16, 8, 0xFFFFFF);
  for (unsigned y = 0; y < 8; ++y)
    for (unsigned x = 0; x < 8; ++x) {
      RGBQUAD black{};
      FreeImage_SetPixelColor(colour.get(), x, y, &black);
    }
  struct Source {
    const char* name;
    Bitmap bitmap;
  } sources[] = {{"24-bit", std::move(colour)},
                 {"black first", HalfBlack1Bit(0x000000)},
                 {"white first", HalfBlack1Bit(0xFFFFFF)}};
  // Each row holds two bytes: the left eight pixels (black), then the right eight (white).
  struct Format {
    const char* extension;
    BYTE left, right;
  } formats[] = {{"pbm", 0xFF, 0x00}, {"wbmp", 0x00, 0xFF}};
  for (const Source& s : sources) {
    const std::string source = dir.File("source.bmp");
    SaveBmp(s.bitmap, source);
    for (const Format& f : formats) {
      const std::string label = std::string(s.name) + " to " + f.extension;
      const std::string target = dir.File(std::string("out.") + f.extension);
      ASSERT_TRUE(Convert(source, f.extension, 0, target)) << label;
      const RgbImage seen = DecodeWithImageMagick(target);
      ASSERT_EQ(seen.width, 16u) << label;
      const Box black = FindColour(seen, 0x000000), white = FindColour(seen, 0xFFFFFF);
      EXPECT_TRUE(black.left == 0 && black.right == 7 && black.top == 0 && black.bottom == 7) << label;
      EXPECT_TRUE(white.left == 8 && white.right == 15 && white.top == 0 && white.bottom == 7) << label;

      std::vector<uint8_t> rows;
      for (int y = 0; y < 8; ++y) rows.insert(rows.end(), {f.left, f.right});
      // A wbmp header is four bytes at this size: type, fixed header, width, height.
      std::vector<uint8_t> body = ReadBytes(target);
      if (f.extension == std::string("pbm")) body = PnmBody(target, 2);
      else body.erase(body.begin(), body.begin() + std::min<long>(4, static_cast<long>(body.size())));
      EXPECT_EQ(body, rows) << label;
    }
  }
}

// A pgm holds the grey level of each pixel, with the greyscale stage's weights, whether the source
// is a palette image (already at 8 bits) or a colour one.
TEST_F(FormatPixelsTest, PgmHoldsGreyLevels) {
  Bitmap redAndWhite(FreeImage_Allocate(8, 4, 8));
  FreeImage_GetPalette(redAndWhite.get())[0] = RGBQUAD{0, 0, 255, 0};  // red
  FreeImage_GetPalette(redAndWhite.get())[1] = RGBQUAD{255, 255, 255, 0};
  for (unsigned x = 4; x < 8; ++x)
    for (unsigned y = 0; y < 4; ++y) {
      BYTE white = 1;
      FreeImage_SetPixelIndex(redAndWhite.get(), x, y, &white);
    }
  const auto grey = [](uint32_t rgb) {
    return static_cast<int>(std::lround(0.2126 * (rgb >> 16) + 0.7152 * (rgb >> 8 & 0xFF) + 0.0722 * (rgb & 0xFF)));
  };
  struct Case {
    const char* name;
    Bitmap source;
  } cases[] = {{"palette", std::move(redAndWhite)}, {"24-bit", MakeColourful(23, 11)}};
  for (const Case& c : cases) {
    const std::string source = dir.File("source.bmp");
    SaveBmp(c.source, source);
    const std::string target = dir.File("out.pgm");
    ASSERT_TRUE(Convert(source, "pgm", 0, target)) << c.name;
    const RgbImage seen = DecodeWithImageMagick(target);
    const std::vector<uint8_t> body = PnmBody(target, 3);
    const unsigned width = FreeImage_GetWidth(c.source.get()), height = FreeImage_GetHeight(c.source.get());
    ASSERT_EQ(seen.width, width) << c.name;
    ASSERT_EQ(body.size(), size_t{width} * height) << c.name;
    for (unsigned y = 0; y < height; ++y)
      for (unsigned x = 0; x < width; ++x) {
        const int expected = grey(PixelRgb(c.source.get(), x, y));
        EXPECT_NEAR(seen.At(x, y) & 0xFF, expected, 1) << c.name << " " << x << "," << y;
        EXPECT_NEAR(body[y * width + x], expected, 1) << c.name << " " << x << "," << y;
      }
  }
}

// Opaque images stay DXT1 as before; transparency is kept with DXT5. Four-pixel blocks of one colour
// come through the block compression exactly.
TEST_F(FormatPixelsTest, DdsKeepsTransparency) {
  struct Case {
    BYTE rightAlpha;
    const char* fourCc;
  } cases[] = {{255, "DXT1"}, {128, "DXT5"}, {0, "DXT5"}};
  for (const Case& c : cases) {
    Bitmap rgba(FreeImage_Allocate(16, 8, 32));
    for (unsigned y = 0; y < 8; ++y) {
      BYTE* row = FreeImage_GetScanLine(rgba.get(), static_cast<int>(y));
      for (unsigned x = 0; x < 16; ++x) {
        row[4 * x + FI_RGBA_RED] = 255;
        row[4 * x + FI_RGBA_GREEN] = x < 8 ? 255 : 0;
        row[4 * x + FI_RGBA_BLUE] = 0;
        row[4 * x + FI_RGBA_ALPHA] = x < 8 ? 255 : c.rightAlpha;
      }
    }
    const std::string source = dir.File("source.bmp");
    SaveBmp(rgba, source);
    const std::string target = dir.File("out.dds");
    ASSERT_TRUE(Convert(source, "dds", 0, target)) << int{c.rightAlpha};
    const std::vector<uint8_t> bytes = ReadBytes(target);
    ASSERT_GT(bytes.size(), 128u);
    EXPECT_EQ(std::string(bytes.begin() + 84, bytes.begin() + 88), c.fourCc) << int{c.rightAlpha};
    EXPECT_EQ(bytes[28], 5) << int{c.rightAlpha};  // the mipmaps are still there: 16 × 8 down to 1 × 1

    const std::vector<uint8_t> seen = DecodeRgba(target, dir);
    ASSERT_EQ(seen.size(), 16u * 8 * 4);
    for (unsigned y = 0; y < 8; ++y)
      for (unsigned x = 0; x < 16; x += 15) {  // one pixel of each half
        const uint8_t* p = &seen[(y * 16 + x) * 4];
        EXPECT_EQ(p[3], x < 8 ? 255 : c.rightAlpha) << int{c.rightAlpha} << " " << x << "," << y;
        if (p[3] == 0) continue;  // a transparent pixel's colour is nobody's business
        EXPECT_EQ(p[0], 255) << int{c.rightAlpha};
        EXPECT_EQ(p[1], x < 8 ? 255 : 0) << int{c.rightAlpha};
        EXPECT_EQ(p[2], 0) << int{c.rightAlpha};
      }
  }
}

// The pixels of a 16-bit tga read from the format's rules: 5-5-5 words, little-endian, plain or
// run-length packets, rows from the bottom unless the descriptor's bit 5 says from the top; each as
// 0xRRGGBB with its five bits a channel widened to eight. Empty when it is no such file.
std::vector<uint32_t> Tga16Pixels(const std::vector<uint8_t>& bytes, unsigned& width, unsigned& height) {
  if (bytes.size() < 18 || bytes[16] != 16) return {};
  width = bytes[12] | bytes[13] << 8;
  height = bytes[14] | bytes[15] << 8;
  const bool runLength = bytes[2] == 10, fromTop = (bytes[17] & 0x20) != 0;
  size_t at = 18 + bytes[0];
  std::vector<uint32_t> stored;
  const auto word = [&](size_t i) { return static_cast<unsigned>(bytes[i] | bytes[i + 1] << 8); };
  const auto colour = [](unsigned w) {
    const auto wide = [](unsigned five) { return five << 3 | five >> 2; };
    return wide(w >> 10 & 31) << 16 | wide(w >> 5 & 31) << 8 | wide(w & 31);
  };
  while (stored.size() < size_t{width} * height && at + 1 < bytes.size()) {
    if (!runLength) {
      stored.push_back(colour(word(at)));
      at += 2;
      continue;
    }
    const unsigned packet = bytes[at++], count = (packet & 0x7F) + 1;
    for (unsigned i = 0; i < count && at + 1 < bytes.size(); ++i) {
      stored.push_back(colour(word(at)));
      if (!(packet & 0x80) || i + 1 == count) at += 2;
    }
  }
  if (stored.size() != size_t{width} * height) return {};
  std::vector<uint32_t> fromTopRows(stored.size());
  for (unsigned y = 0; y < height; ++y)
    for (unsigned x = 0; x < width; ++x)
      fromTopRows[size_t{y} * width + x] = stored[size_t{fromTop ? y : height - 1 - y} * width + x];
  return fromTopRows;
}

// A 16-bit tga holds 5-5-5 words: a 5-6-5 source keeps its colours, plain or run-length encoded, at
// automatic depth (16) and at 16 asked for, within the five bits a channel has.
TEST_F(FormatPixelsTest, TgaKeepsTheColoursOfA565Source) {
  const Bitmap source565(FreeImage_ConvertTo16Bits565(MakeColourful(23, 11).get()));
  ASSERT_EQ(FreeImage_GetGreenMask(source565.get()), FI16_565_GREEN_MASK);
  const Bitmap expected(FreeImage_ConvertTo24Bits(source565.get()));
  const std::string source = dir.File("source.bmp");
  SaveBmp(source565, source);
  for (const int compression : {0, 1})
    for (const int depth : {0, 16}) {
      settings.output.tgaCompression = compression;
      const std::string label = "compression " + std::to_string(compression) + " depth " + std::to_string(depth);
      const std::string target = dir.File("out.tga");
      ASSERT_TRUE(Convert(source, "tga", depth, target)) << label;
      unsigned width = 0, height = 0;
      const std::vector<uint32_t> seen = Tga16Pixels(ReadBytes(target), width, height);
      ASSERT_EQ(seen.size(), 23u * 11) << label;
      int worst = 0;
      for (unsigned y = 0; y < 11; ++y)
        for (unsigned x = 0; x < 23; ++x)
          for (const int shift : {16, 8, 0})
            worst = std::max(worst, std::abs(static_cast<int>(seen[y * 23 + x] >> shift & 0xFF) -
                                             static_cast<int>(PixelRgb(expected.get(), x, y) >> shift & 0xFF)));
      EXPECT_LE(worst, 8) << label;  // 5-6-5 words stored as 5-5-5 were off by up to 255
    }
}

// A PFM file holds its rows from the bottom up: read by the format's rules (header "PF", size,
// negative scale for little-endian floats) and by ImageMagick, the output is the source the right
// way up.
TEST_F(FormatPixelsTest, PfmRowsGoFromTheBottomUp) {
  const Bitmap colourful = MakeColourful(7, 5);
  const std::string source = dir.File("source.bmp");
  SaveBmp(colourful, source);
  const std::string target = dir.File("out.pfm");
  ASSERT_TRUE(Convert(source, "pfm", 0, target));
  const std::vector<uint8_t> bytes = ReadBytes(target);
  const std::string header = "PF\n7 5\n-1.000000\n";
  ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(header.size())), header);
  ASSERT_EQ(bytes.size(), header.size() + 7 * 5 * 12);
  const RgbImage magick = DecodeWithImageMagick(target);
  ASSERT_EQ(magick.width, 7u);
  for (unsigned y = 0; y < 5; ++y)
    for (unsigned x = 0; x < 7; ++x) {
      const uint32_t expected = PixelRgb(colourful.get(), x, y);
      const size_t row = 5 - 1 - y;  // the file's first row is the bottom one
      for (int channel = 0; channel < 3; ++channel) {
        float sample = 0;
        std::memcpy(&sample, &bytes[header.size() + (row * 7 + x) * 12 + static_cast<size_t>(channel) * 4], 4);
        const int value = static_cast<int>(expected >> (16 - 8 * channel) & 0xFF);
        EXPECT_NEAR(sample * 255, value, 0.5) << x << "," << y << " channel " << channel;
        EXPECT_NEAR(static_cast<int>(magick.At(x, y) >> (16 - 8 * channel) & 0xFF), value, 1) << x << "," << y;
      }
    }
}
