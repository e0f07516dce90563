// Icons checked by ImageMagick, which reads them without FreeImage's help.
#include "engine/writers/ico_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "support/rgba16.h"
#include "support/test_files.h"

namespace {

// 16-bit sources become 24-bit icons, widened the way FreeImage widens 5- and 6-bit samples.
uint16_t From5(unsigned v) { return From8(v * 255 / 31); }
// The value is scaled by 255/63 with truncation, so 63 becomes 255 and 32 becomes 8160/63 = 129.
uint16_t From6(unsigned v) { return From8(v * 255 / 63); }

// Make allocates the bitmap and calls fill once per pixel, going top row first. The returned value
// goes into expected, so the list follows the top-down order of the pixels that ReadRgba16
// returns. The masks matter only for 16-bit samples.
template <typename Fill>
Sample Make(unsigned width, unsigned height, unsigned bpp, Fill fill, unsigned r_mask = 0, unsigned g_mask = 0,
            unsigned b_mask = 0) {
  Sample s{Bitmap(FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), static_cast<int>(bpp), r_mask,
                                     g_mask, b_mask)),
           {}};
  for (unsigned y = 0; y < height; ++y) {
    // Row height-1-y turns a top-down y into FreeImage's scan line, so expected[0] is the top-left
    // pixel.
    BYTE* row = FreeImage_GetScanLine(s.dib.get(), height - 1 - y);  // FreeImage keeps the bottom row first
    for (unsigned x = 0; x < width; ++x) s.expected.push_back(fill(row, x, y));
  }
  return s;
}

Sample Bgr24(unsigned width, unsigned height) {
  return Make(width, height, 24, [](BYTE* row, unsigned x, unsigned y) {
    // The red and green channels wrap modulo 256, so sides up to 256 stay within a byte. Blue
    // mixes x and y so that swapped axes would show.
    const unsigned r = x % 256, g = y % 256, b = (x * 3 + y * 5 + 1) % 256;
    row[x * 3 + FI_RGBA_RED] = r, row[x * 3 + FI_RGBA_GREEN] = g, row[x * 3 + FI_RGBA_BLUE] = b;
    // An opaque source is expected to read back with full 16-bit alpha.
    return Rgba16{From8(r), From8(g), From8(b), 65535};
  });
}

// Seven pixels make rows of 21 bytes at 24 bits and 3.5 bytes at 4 bits, so row padding and
// half-filled bytes are both exercised.
constexpr unsigned kWidth = 7;
constexpr unsigned kHeight = 5;

Sample Bgr24Small() { return Bgr24(kWidth, kHeight); }

// Fully clear, fully opaque and partly clear pixels.
Sample Bgra32() {
  return Make(kWidth, kHeight, 32, [](BYTE* row, unsigned x, unsigned y) {
    // The pixel index i runs from 0 to 34, so red stays at or below 238 and green at or above 153
    // without wrapping.
    const unsigned i = y * kWidth + x, r = i * 7, g = 255 - i * 3, b = i * 11 % 256;
    // The alpha cycles with i: 0 gives fully clear, 1 gives opaque, and 2 gives i*7, for example
    // 14 at i=2 and 224 at i=32.
    const unsigned a = i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : i * 7;
    row[x * 4 + FI_RGBA_RED] = r, row[x * 4 + FI_RGBA_GREEN] = g, row[x * 4 + FI_RGBA_BLUE] = b;
    row[x * 4 + FI_RGBA_ALPHA] = a;
    return Rgba16{From8(r), From8(g), From8(b), From8(a)};
  });
}

// The BYTE casts wrap products above 255, so all 256 entries are defined and most of them differ
// from their neighbours.
RGBQUAD PaletteColour(unsigned k) { return RGBQUAD{BYTE(k * 13 % 256), BYTE(255 - k * 3), BYTE(k * 7), 0}; }

Sample Palette8() {
  Sample s = Make(kWidth, kHeight, 8, [](BYTE* row, unsigned x, unsigned y) {
    // Indices start at 100, so the image uses entries 100 to 134 and a writer that kept only the
    // first few entries would fail.
    const unsigned index = y * kWidth + x + 100;
    row[x] = static_cast<BYTE>(index);
    return Expected(PaletteColour(index));
  });
  // All 256 entries are filled because Make has already written indices up to 134.
  for (unsigned k = 0; k < 256; ++k) FreeImage_GetPalette(s.dib.get())[k] = PaletteColour(k);
  return s;
}

Sample Palette4() {
  Sample s = Make(kWidth, kHeight, 4, [](BYTE* row, unsigned x, unsigned y) {
    const unsigned index = (x * 5 + y * 3 + 1) % 16;
    // Each byte holds two pixels, with even x in the high nibble. OR-ing keeps the neighbour
    // already stored in the same byte.
    row[x / 2] |= static_cast<BYTE>(x % 2 ? index : index << 4);
    return Expected(PaletteColour(index));
  });
  for (unsigned k = 0; k < 16; ++k) FreeImage_GetPalette(s.dib.get())[k] = PaletteColour(k);
  return s;
}

// White at index 0, as FreeImage_Dither may leave it.
Sample BlackWhite1() {
  const RGBQUAD white{255, 255, 255, 0}, black{0, 0, 0, 0};
  Sample s = Make(kWidth, kHeight, 1, [&](BYTE* row, unsigned x, unsigned y) {
    // The pattern makes (0,0), (1,1) and (3,0) black, so the black pixels form diagonal stripes
    // that would expose a shifted row.
    const bool is_black = (x + 2 * y) % 3 == 0;
    // The high bit of a byte holds the leftmost pixel. A set bit selects palette index 1, which is
    // black here.
    if (is_black) row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    return Expected(is_black ? black : white);
  });
  FreeImage_GetPalette(s.dib.get())[0] = white;
  FreeImage_GetPalette(s.dib.get())[1] = black;
  return s;
}

Sample Rgb555() {
  return Make(
      kWidth, kHeight, 16,
      [](BYTE* row, unsigned x, unsigned y) {
        const unsigned i = y * kWidth + x, r = i % 32, g = (i * 3 + 1) % 32, b = 31 - i % 32;
        // The 555 layout puts red in bits 10 to 14, green in 5 to 9 and blue in 0 to 4, and leaves
        // bit 15 clear.
        reinterpret_cast<WORD*>(row)[x] = static_cast<WORD>(r << 10 | g << 5 | b);
        return Rgba16{From5(r), From5(g), From5(b), 65535};
      },
      FI16_555_RED_MASK, FI16_555_GREEN_MASK, FI16_555_BLUE_MASK);
}

Sample Rgb565() {
  return Make(
      kWidth, kHeight, 16,
      [](BYTE* row, unsigned x, unsigned y) {
        // In 565 the green channel has six bits, so g ranges over 0 to 63 and red moves up to bit
        // 11.
        const unsigned i = y * kWidth + x, r = (i + 5) % 32, g = (i * 2 + 1) % 64, b = i * 3 % 32;
        reinterpret_cast<WORD*>(row)[x] = static_cast<WORD>(r << 11 | g << 5 | b);
        return Rgba16{From5(r), From6(g), From5(b), 65535};
      },
      FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK);
}

// The name serves both as the suffix of each test instance and as what PrintTo shows.
struct IcoCase {
  const char* name;
  Sample (*make)();
};

// Without this overload gtest would print the case as raw bytes.
void PrintTo(const IcoCase& c, std::ostream* os) { *os << c.name; }

class IcoDepth : public testing::TestWithParam<IcoCase> {};

// The "ICO:" prefix makes ImageMagick read the file as an icon. Every pixel, widened to 16 bits,
// must match the expected list in top-down order.
TEST_P(IcoDepth, ImageMagickReadsTheSamePixels) {
  ScratchFolder folder;
  const Sample sample = GetParam().make();
  ASSERT_TRUE(sample.dib);
  const std::string ico = folder.File("out.ico");

  ASSERT_TRUE(WriteIco(sample.dib.get(), ico));
  EXPECT_EQ(ReadRgba16("ICO:" + ico), sample.expected);
}

INSTANTIATE_TEST_SUITE_P(Depths, IcoDepth,
                         testing::Values(IcoCase{"BlackWhite1", BlackWhite1}, IcoCase{"Palette4", Palette4},
                                         IcoCase{"Palette8", Palette8}, IcoCase{"Rgb555", Rgb555},
                                         IcoCase{"Rgb565", Rgb565}, IcoCase{"Bgr24", Bgr24Small},
                                         IcoCase{"Bgra32", Bgra32}),
                         [](const testing::TestParamInfo<IcoCase>& info) { return info.param.name; });

struct Size {
  unsigned width, height;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class IcoSize : public testing::TestWithParam<Size> {};

// The parameter sizes include a side that is not a power of two, a single pixel, and the largest
// accepted side of 256.
TEST_P(IcoSize, KeepsTheSourceSize) {
  ScratchFolder folder;
  const auto [width, height] = GetParam();
  const Sample sample = Bgr24(width, height);
  const std::string ico = folder.File("out.ico");

  ASSERT_TRUE(WriteIco(sample.dib.get(), ico));
  EXPECT_EQ(IdentifySize(ico, "ICO"), std::to_string(width) + "x" + std::to_string(height));
  EXPECT_EQ(ReadRgba16("ICO:" + ico), sample.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IcoSize, testing::Values(Size{128, 40}, Size{1, 1}, Size{15, 15}, Size{256, 256}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A side of 257 in either direction must be refused, and the empty folder shows that no partial
// file is left behind.
TEST(IcoWriter, RefusesSidesAbove256) {
  ScratchFolder folder;
  for (const Size size : {Size{257, 257}, Size{257, 16}, Size{16, 257}}) {
    const Sample sample = Bgr24(size.width, size.height);
    EXPECT_FALSE(WriteIco(sample.dib.get(), folder.File("out.ico"))) << size.width << "x" << size.height;
  }
  EXPECT_TRUE(ListFolder(folder.Path()).empty());
}

// The write fails because the folder does not exist, and nothing else is created in the scratch
// folder.
TEST(IcoWriter, FailsForAPathInAMissingFolder) {
  ScratchFolder folder;
  const Sample sample = Bgr24Small();
  EXPECT_FALSE(WriteIco(sample.dib.get(), folder.File("missing/out.ico")));
  EXPECT_TRUE(ListFolder(folder.Path()).empty());
}

// Windows draws through the AND mask, ImageMagick ignores it for 32-bit icons, so it is read from the
// file: one bit per pixel, rows bottom-up and padded to 4 bytes, after the 40-byte header and colour rows.
TEST(IcoWriter, MasksOutTheClearPixelsOf32BitIcons) {
  ScratchFolder folder;
  const Sample sample = Bgra32();
  const std::string ico = folder.File("out.ico");
  ASSERT_TRUE(WriteIco(sample.dib.get(), ico));

  const std::vector<uint8_t> bytes = ReadBytes(ico);
  // The offset is 22 bytes of icon header and one directory entry, then a 40-byte header, then
  // 7*4*5 = 140 bytes of colour rows, so the mask starts at byte 202.
  const size_t mask_start = 22 + 40 + kWidth * 4 * kHeight;
  // Seven mask bits fit in one byte, which is padded to 4.
  const size_t mask_row = 4;
  // The file must end exactly after the mask, at 202 + 20 = 222 bytes.
  ASSERT_EQ(bytes.size(), mask_start + mask_row * kHeight);
  for (unsigned y = 0; y < kHeight; ++y) {
    for (unsigned x = 0; x < kWidth; ++x) {
      // Mask rows are stored bottom-up, so top-down row y is found at kHeight-1-y.
      const uint8_t byte = bytes[mask_start + (kHeight - 1 - y) * mask_row + x / 8];
      const bool clear = byte & (0x80 >> (x % 8));
      // A set mask bit must match exactly the pixels with alpha 0, which are those where i%3 == 0.
      EXPECT_EQ(clear, sample.expected[y * kWidth + x].a == 0) << x << "," << y;
    }
  }
}

// Per these cases, 16x16 at 8 bits and 256x256 at 32 bits are accepted, while 15x15, 128x40,
// 257x257 and 64x64 at 16 bits are not.
TEST(IcoWriter, KnowsWhichSizesFreeImageWrites) {
  EXPECT_TRUE(FreeImageWritesIco(16, 16, 8));
  EXPECT_TRUE(FreeImageWritesIco(256, 256, 32));
  EXPECT_FALSE(FreeImageWritesIco(15, 15, 8));
  EXPECT_FALSE(FreeImageWritesIco(128, 40, 8));
  EXPECT_FALSE(FreeImageWritesIco(257, 257, 8));
  EXPECT_FALSE(FreeImageWritesIco(64, 64, 16));
}

}  // namespace
