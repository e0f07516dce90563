/*
 * Checks DecodeBmp and LoadBmpSource against bitmaps whose pixels are known in advance. Each
 * fixture layout is decoded and compared pixel for pixel, also with trailing bytes added or
 * padding removed. Hand-made files cover stored alpha, odd palettes, 2-bit indices, alpha
 * bitfields and RLE escapes. Damaged copies of files that decode must give null.
 */
#include "engine/bmp/bmp_source.h"

#include "engine/bmp_fixtures.h"
#include "engine/bmp_pixels.h"
#include "platform/little_endian.h"
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

Bitmap Decode(const std::vector<uint8_t>& bytes) { return DecodeBmp(bytes.data(), bytes.size()); }

// True for the mask sets expected to decode at the file's own depth: at 16 bits, 5-5-5 or 5-6-5
// with no alpha; otherwise, 8-8-8 with no alpha or alpha in the top byte.
bool StandardMasks(const BmpLayout& l) {
  const auto& m = l.masks;
  if (l.bpp == 16)
    return m[3] == 0 && m[2] == 0x1F && ((m[0] == 0x7C00 && m[1] == 0x3E0) || (m[0] == 0xF800 && m[1] == 0x7E0));
  return m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF && (m[3] == 0 || m[3] == 0xFF000000);
}

// Other bitfield layouts are expected to come out widened: kFields, 16-bit with masks 0x0F00,
// 0x00F0, 0x000F and 0xF000, has an alpha mask and so expects 32; without one it would be 24.
unsigned ExpectedDepth(const BmpLayout& l) {
  if (l.compression != kBiBitfields || StandardMasks(l)) return l.bpp;
  return l.masks[3] ? 32 : 24;
}

class EveryLayout : public testing::TestWithParam<BmpLayout> {};

TEST_P(EveryLayout, DecodesTheKnownPixels) {
  const BmpLayout& l = GetParam();
  const BmpFixture f = MakeBmp(l);
  const Bitmap dib = Decode(f.bytes);
  ASSERT_TRUE(dib);
  EXPECT_EQ(BitmapWidth(dib), static_cast<unsigned>(f.width));
  EXPECT_EQ(BitmapHeight(dib), static_cast<unsigned>(f.height));
  EXPECT_EQ(BitmapDepth(dib), ExpectedDepth(l));
  // FreeImage widens 5-bit channels by truncating, the fixture by rounding.
  const int tolerance = l.bpp == 16 && ExpectedDepth(l) == 16 ? 1 : 0;
  EXPECT_EQ(CompareImages(ReadPixels(dib.get()), f.expected, f.width, tolerance), "");
}

TEST_P(EveryLayout, TrailingBytesAreHarmless) {
  BmpFixture f = MakeBmp(GetParam());
  // 37 bytes of 0xA5 past the pixels must not make the decode fail.
  f.bytes.resize(f.bytes.size() + 37, 0xA5);
  const Bitmap dib = Decode(f.bytes);
  ASSERT_TRUE(dib);
  EXPECT_EQ(BitmapWidth(dib), static_cast<unsigned>(f.width));
}

TEST_P(EveryLayout, DecodesWithoutTheLastRowsPadding) {
  const BmpFixture f = MakeBmp(GetParam());
  // Cuts one more padding byte each pass; a 24-bit row of 5 pixels is 15 bytes padded to 16, so
  // there is one pass, and an RLE file runs none.
  for (size_t missing = 1; missing <= f.lastRowPadding; ++missing) {
    // A copy of exactly the shorter length, so that the sanitizer sees any read past it.
    const std::vector<uint8_t> cut(f.bytes.begin(), f.bytes.end() - static_cast<std::ptrdiff_t>(missing));
    const Bitmap dib = Decode(cut);
    ASSERT_TRUE(dib) << missing << " bytes missing";
    // Only a 16-bit file that keeps its depth needs the slack; one widened to 24 or 32 bits is
    // compared exactly.
    const int tolerance = GetParam().bpp == 16 && ExpectedDepth(GetParam()) == 16 ? 1 : 0;
    EXPECT_EQ(CompareImages(ReadPixels(dib.get()), f.expected, f.width, tolerance), "") << missing;
  }
}

INSTANTIATE_TEST_SUITE_P(Bmp, EveryLayout, testing::ValuesIn(FixtureLayouts()),
                         [](const auto& info) { return info.param.name; });

TEST(BmpAlpha, OneNonzeroAlphaKeepsTheStoredAlpha) {
  BmpFixture f = MakeBmp({.bpp = 32, .zeroAlpha = true});
  // 32-bit rows need no padding, so the 3 rows of 5 four-byte pixels are the file's last 60 bytes.
  const size_t offset = f.bytes.size() - 3 * 5 * 4;
  // Rows are stored bottom first and pixels as blue, green, red, alpha, so this byte is the alpha
  // of the third pixel in the bottom row.
  f.bytes[offset + 4 * 2 + 3] = 7;  // bottom row, third pixel
  const Bitmap dib = Decode(f.bytes);
  ASSERT_TRUE(dib);
  const std::vector<Rgba> pixels = ReadPixels(dib.get());
  // The bottom row is row 2 when counted top first; one nonzero alpha keeps all stored alpha, so
  // its neighbour and the top-left pixel stay 0 instead of becoming opaque.
  EXPECT_EQ(pixels[2 * 5 + 2].a, 7);
  EXPECT_EQ(pixels[2 * 5 + 1].a, 0);
  EXPECT_EQ(pixels[0].a, 0);
}

// A 24-bit file may declare palette entries it does not store; the pixels are where the offset says.
TEST(BmpPalette, DirectColourWithDeclaredButMissingPaletteDecodes) {
  BmpFixture f = MakeBmp({.bpp = 24});
  // Offset 46 is the 40-byte header's colours-used count; 256 entries are declared while the pixel
  // offset at 10 is unchanged.
  Put32(f.bytes, 46, 256);
  const Bitmap dib = Decode(f.bytes);
  ASSERT_TRUE(dib);
  EXPECT_EQ(CompareImages(ReadPixels(dib.get()), f.expected, f.width), "");
}

TEST(BmpPalette, MoreColoursDeclaredThanTheDepthAllowsUsesTheFirst) {
  BmpFixture f = MakeBmp({.bpp = 4});
  // A 4-bit file has at most 16 colours; 300 entries would reach 1,200 bytes into the pixels, so
  // the 16 stored entries must serve.
  Put32(f.bytes, 46, 300);
  const Bitmap dib = Decode(f.bytes);
  ASSERT_TRUE(dib);
  EXPECT_EQ(CompareImages(ReadPixels(dib.get()), f.expected, f.width), "");
}

// Writers that leave out the unused palette entries often still declare 0 ("all of them"): the
// entries that fit before the pixels are read, and an index past them is black. ImageMagick, the
// witness for the other pixels, reads the declared count whatever follows, so the files are large
// enough for that read to stay inside them. A short OS/2 1.x palette likewise.
TEST(BmpPalette, AShortPaletteIsReadWithTheEntriesPresent) {
  struct Case {
    const char* name;
    BmpLayout layout;
    size_t countField;  // 0: none to clear
  } cases[] = {
      {"Info40_8bit_53_declared_0", {.bpp = 8, .width = 40, .height = 30, .colorsUsed = 53}, 46},
      {"Info40_4bit_5_declared_0", {.bpp = 4, .width = 40, .height = 10, .colorsUsed = 5}, 46},
      {"Os2v1_8bit_40", {.header = BmpHeader::Os2v1, .bpp = 8, .width = 40, .height = 30, .colorsUsed = 40}, 0}};
  for (const Case& c : cases) {
    BmpFixture f = MakeBmp(c.layout);
    // Declaring 0 means all 2^bpp entries while only colorsUsed of them are stored; the 12-byte
    // OS/2 1.x header has no count field and stays as written.
    if (c.countField) Put32(f.bytes, c.countField, 0);
    // The top-left pixel takes an index past the entries present.
    const size_t pixels = Le32(&f.bytes[10]);
    // The top row is stored last, with each row padded to four bytes: at 4 bits and width 40 a row
    // is (160 + 31) / 32 * 4 = 20 bytes, so with height 10 the top row starts 180 bytes in.
    const size_t lastRow = pixels + static_cast<size_t>(f.height - 1) * ((f.width * c.layout.bpp + 31) / 32 * 4);
    // Index 254 lies past the 53 or 40 entries present; at 4 bits the high nibble is the first
    // pixel, set to 14, past the 5 entries, and the second pixel is kept.
    f.bytes[lastRow] = static_cast<uint8_t>(c.layout.bpp == 8 ? 0xFE : (f.bytes[lastRow] & 0x0F) | 0xE0);
    f.expected[0] = Rgba{0, 0, 0, 255};
    const Bitmap dib = Decode(f.bytes);
    ASSERT_TRUE(dib) << c.name;
    EXPECT_EQ(CompareImages(ReadPixels(dib.get()), f.expected, f.width), "") << c.name;
    ScratchFolder dir;
    const std::string path = dir.File("short.bmp");
    WriteBytes(path, f.bytes);
    const RgbImage seen = DecodeWithImageMagick(path);
    ASSERT_EQ(seen.width, static_cast<unsigned>(f.width)) << c.name;
    // Pixel 0 is left out: its index lies past the stored entries, where ImageMagick reads further
    // bytes as palette.
    for (size_t i = 1; i < f.expected.size(); ++i) {
      const Rgba& e = f.expected[i];
      EXPECT_EQ(seen.pixels[i], uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b) << c.name << " " << i;
    }
  }
}

// Windows CE's variants: 2-bit palette indices (four to a byte, the first in the high bits), and
// BI_ALPHABITFIELDS, whose four masks follow a 40-byte header where the 56-byte header holds them.
TEST(BmpVariants, TwoBitPalettesAndAlphaBitfieldsAreRead) {
  const std::vector<Rgba> palette = {{10, 20, 30, 255}, {200, 0, 0, 255}, {0, 180, 0, 255}, {5, 5, 250, 255}};
  constexpr int kWidth = 7, kHeight = 3;
  const int indices[kHeight][kWidth] = {{0, 1, 2, 3, 3, 2, 1}, {1, 1, 0, 0, 2, 2, 3}, {3, 0, 3, 0, 3, 0, 3}};
  // A file header, a 40-byte header and four 4-byte palette entries make 70 zeroed bytes, so
  // compression and colours used stay 0; the rows follow.
  std::vector<uint8_t> twoBit(14 + 40 + 4 * 4, 0);
  twoBit[0] = 'B';
  twoBit[1] = 'M';
  Put32(twoBit, 10, static_cast<uint32_t>(twoBit.size()));
  Put32(twoBit, 14, 40);
  Put32(twoBit, 18, kWidth);
  Put32(twoBit, 22, kHeight);
  Put16(twoBit, 26, 1);
  Put16(twoBit, 28, 2);
  for (size_t i = 0; i < palette.size(); ++i) {
    twoBit[54 + 4 * i] = palette[i].b;
    twoBit[55 + 4 * i] = palette[i].g;
    twoBit[56 + 4 * i] = palette[i].r;
  }
  std::vector<Rgba> expected;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) expected.push_back(palette[static_cast<size_t>(indices[y][x])]);
  for (int y = kHeight - 1; y >= 0; --y) {  // bottom row first, each padded to four bytes
    uint8_t row[4] = {};
    // Seven 2-bit pixels take two bytes, padded to four; x = 0 fills bits 7-6 of byte 0, x = 3
    // fills bits 1-0, and x = 4 fills bits 7-6 of byte 1.
    for (int x = 0; x < kWidth; ++x) row[x / 4] |= static_cast<uint8_t>(indices[y][x] << (6 - 2 * (x % 4)));
    twoBit.insert(twoBit.end(), row, row + 4);
  }
  Put32(twoBit, 2, static_cast<uint32_t>(twoBit.size()));
  const Bitmap twoBitDib = Decode(twoBit);
  ASSERT_TRUE(twoBitDib);
  EXPECT_EQ(CompareImages(ReadPixels(twoBitDib.get()), expected, kWidth), "");

  for (const std::array<uint32_t, 4>& masks : {std::array<uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0xFF000000},
                                               std::array<uint32_t, 4>{0xFF, 0xFF00, 0xFF0000, 0xFF000000}}) {
    // The 56-byte header keeps its masks in bytes 54 to 69; the second set swaps red and blue, so
    // StandardMasks rejects it.
    BmpFixture f = MakeBmp({.header = BmpHeader::Info56, .bpp = 32, .compression = kBiBitfields, .masks = masks});
    ASSERT_EQ(Le32(&f.bytes[10]), 14u + 56);  // the pixels follow the masks in both layouts
    // As a 40-byte header with compression 6, the same bytes become the four bitfield masks that
    // follow it.
    Put32(f.bytes, 14, 40);
    Put32(f.bytes, 30, 6);
    const Bitmap dib = Decode(f.bytes);
    ASSERT_TRUE(dib) << std::hex << masks[0];
    EXPECT_EQ(CompareImages(ReadPixels(dib.get()), f.expected, f.width), "") << std::hex << masks[0];
  }
}

// Hand-made RLE streams with every escape; the expected indices are written out, top row first.
struct RleCase {
  std::string name;
  int bpp, width, height;
  std::vector<uint8_t> stream;
  std::vector<int> indices;  // top row first; -1 where the stream is damaged and null is due
};

// In Rle8_DeltaUpSkipsRows, 2 5 writes two 5s on the bottom row, 0 2 1 2 moves from x = 2 right 1
// and up 2 to the top row, and 1 6 puts a 6 at x = 3. The last three cases run out of stream
// inside an escape or before an end-of-bitmap mark.
const RleCase kRleCases[] = {
    {"Rle8_DeltaAndEarlyEndOfLine",
     8,
     5,
     3,
     {3, 7, 0, 0,        // bottom row: 7 7 7, rest left 0
      0, 2, 1, 0, 2, 9,  // middle row: delta right 1, then 9 9
      0, 3, 1, 2, 3, 0,  // absolute 1 2 3 with its pad byte
      0, 0, 0, 1},
     {0, 0, 0, 0, 0,  // the top row is never written
      0, 9, 9, 1, 2,  // the third absolute pixel is clipped at the right edge
      7, 7, 7, 0, 0}},
    {"Rle8_DeltaUpSkipsRows", 8, 4, 3, {2, 5, 0, 2, 1, 2, 1, 6, 0, 1}, {0, 0, 0, 6, 0, 0, 0, 0, 5, 5, 0, 0}},
    {"Rle8_RunPastEdgeIsClipped", 8, 3, 2, {200, 4, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1}, {1, 2, 3, 4, 4, 4}},
    {"Rle8_DeltaPastTopIsClipped", 8, 3, 2, {1, 3, 0, 2, 0, 9, 5, 5, 0, 1}, {0, 0, 0, 3, 0, 0}},
    {"Rle8_EndOfBitmapMidImage", 8, 3, 2, {2, 8, 0, 1}, {0, 0, 0, 8, 8, 0}},
    {"Rle4_AlternatingRunAndOddAbsolute",
     4,
     5,
     2,
     {5, 0x12, 0, 0,           // 1 2 1 2 1
      0, 3, 0x34, 0x50, 0, 0,  // absolute 3 4 5, two data bytes, already even
      0, 1},
     {3, 4, 5, 0, 0, 1, 2, 1, 2, 1}},
    {"Rle4_AbsoluteWithPadByte", 4, 6, 1, {0, 5, 0xAB, 0xCD, 0xE0, 0, 1, 0x70, 0, 1}, {10, 11, 12, 13, 14, 7}},
    {"Rle8_TruncatedAbsoluteRun", 8, 4, 2, {0, 4, 1, 2}, {-1}},
    {"Rle8_TruncatedDelta", 8, 4, 2, {0, 2, 1}, {-1}},
    {"Rle8_EndsBeforeTheLastRow", 8, 4, 2, {4, 1, 0, 0}, {-1}},
};

class RleStreams : public testing::TestWithParam<RleCase> {};

TEST_P(RleStreams, DecodeEveryEscape) {
  const RleCase& c = GetParam();
  std::vector<Rgba> palette;
  // MakeRleBmp fills palette with 2^bpp colours, from which the indices below pick.
  const Bitmap dib = Decode(MakeRleBmp(c.bpp, c.width, c.height, c.stream, &palette));
  // A lone -1 marks a damaged stream that must give null.
  if (c.indices == std::vector<int>{-1}) {
    EXPECT_FALSE(dib);
    return;
  }
  ASSERT_TRUE(dib);
  EXPECT_EQ(BitmapDepth(dib), static_cast<unsigned>(c.bpp));
  std::vector<Rgba> expected;
  for (int i : c.indices) expected.push_back(palette[i]);
  EXPECT_EQ(CompareImages(ReadPixels(dib.get()), expected, c.width), "");
}

INSTANTIATE_TEST_SUITE_P(Bmp, RleStreams, testing::ValuesIn(kRleCases),
                         [](const auto& info) { return info.param.name; });

// Damage applied to a good file; each must give null.
struct BadCase {
  std::string name;
  BmpLayout layout;
  std::function<void(std::vector<uint8_t>&)> damage;
};

const BmpLayout k24{.bpp = 24};
const BmpLayout k8{.bpp = 8};
const BmpLayout kRle{.bpp = 8, .compression = kBiRle8};
// 16-bit masks with four 4-bit fields including alpha are non-standard, so the undamaged file
// decodes at 32 bits; the red and green masks are at offsets 54 and 58.
const BmpLayout kFields{
    .header = BmpHeader::V5, .bpp = 16, .compression = kBiBitfields, .masks = {0x0F00, 0x00F0, 0x000F, 0xF000}};

// Offsets follow the 40-byte header: 10 is the pixel offset, 14 the header size, 18 the width, 22
// the height, 28 the bit count and 30 the compression.
const BadCase kBadCases[] = {
    {"NotABitmap", k24,
     [](auto& b) {
       b.assign({'h', 'e', 'l', 'l', 'o', '\n'});
     }},
    {"PngBytes", k24,
     [](auto& b) {
       b.assign({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13});
     }},
    {"Empty", k24, [](auto& b) { b.clear(); }},
    {"TruncatedFileHeader", k24, [](auto& b) { b.resize(10); }},
    {"TruncatedInfoHeader", k24, [](auto& b) { b.resize(30); }},
    {"TruncatedV5Header", kFields, [](auto& b) { b.resize(100); }},
    {"HugeDimensions", k24,
     [](auto& b) {
       // This gives 10^10 pixels, far more than these few bytes hold and above the robustness
       // test's 2^28 ceiling.
       Put32(b, 18, 100000);
       Put32(b, 22, 100000);
     }},
    {"HugeRleDimensions", kRle,
     [](auto& b) {
       // An RLE stream may stop at an end-of-bitmap mark and leave the rest 0, so its length
       // bounds nothing and the dimensions alone must be refused.
       Put32(b, 18, 100000);
       Put32(b, 22, 100000);
     }},
    {"NegativeWidth", k24, [](auto& b) { Put32(b, 18, static_cast<uint32_t>(-5)); }},
    {"ZeroWidth", k24, [](auto& b) { Put32(b, 18, 0); }},
    {"ZeroHeight", k24, [](auto& b) { Put32(b, 22, 0); }},
    {"MostNegativeHeight", k24, [](auto& b) { Put32(b, 22, 0x80000000u); }},
    {"StrideOverflow", k24,
     [](auto& b) {
       // At 32 bits a row of 0x7FFFFFFF pixels needs about 2^36 bits, beyond what a 32-bit stride
       // can hold.
       Put32(b, 18, 0x7FFFFFFF);
       Put16(b, 28, 32);
     }},
    // The last row's one byte of padding and one byte of its last pixel.
    {"PixelsPastTheEnd", k24, [](auto& b) { b.resize(b.size() - 2); }},
    {"PixelsPastTheEndOfA1BitFile", {.bpp = 1}, [](auto& b) { b.resize(b.size() - 4); }},
    {"OffsetBeyondTheFile", k24, [](auto& b) { Put32(b, 10, static_cast<uint32_t>(b.size() + 10)); }},
    {"OffsetInsideTheHeader", k24, [](auto& b) { Put32(b, 10, 20); }},
    {"PalettePastTheFile", k8, [](auto& b) { b.resize(54 + 512); }},
    {"BitfieldsMasksPastTheFile",
     {.bpp = 16, .compression = kBiBitfields, .masks = {0x7C00, 0x3E0, 0x1F, 0}},
     [](auto& b) { b.resize(60); }},
    {"Jpeg", k24, [](auto& b) { Put32(b, 30, 4); }},
    {"Png", k24, [](auto& b) { Put32(b, 30, 5); }},
    {"UnknownCompression", k24, [](auto& b) { Put32(b, 30, 77); }},
    {"SixtyFourBits", k24, [](auto& b) { Put16(b, 28, 64); }},
    {"ZeroBits", k24, [](auto& b) { Put16(b, 28, 0); }},
    {"Rle8AtFourBits", kRle, [](auto& b) { Put16(b, 28, 4); }},
    {"TopDownRle", kRle, [](auto& b) { Put32(b, 22, static_cast<uint32_t>(-3)); }},
    {"GappedMask", kFields, [](auto& b) { Put32(b, 54, 0x0F0F); }},
    {"OverlappingMasks", kFields, [](auto& b) { Put32(b, 58, 0x0FF0); }},
    {"MaskWiderThanThePixel", kFields, [](auto& b) { Put32(b, 54, 0x1F0000); }},
    {"UnknownHeaderSize", k24, [](auto& b) { Put32(b, 14, 80); }},
    {"Os2HuffmanCompression", {.header = BmpHeader::Os2v2, .bpp = 1}, [](auto& b) { Put32(b, 30, 3); }},
    {"OS2v1WithoutPalette", {.header = BmpHeader::Os2v1, .bpp = 8}, [](auto& b) { Put32(b, 10, 26); }},
};

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, GivesNull) {
  const BadCase& c = GetParam();
  std::vector<uint8_t> bytes = MakeBmp(c.layout).bytes;
  ASSERT_TRUE(Decode(bytes)) << "the undamaged file must decode, or the case proves nothing";
  c.damage(bytes);
  EXPECT_FALSE(Decode(bytes));
}

INSTANTIATE_TEST_SUITE_P(Bmp, BadInput, testing::ValuesIn(kBadCases), [](const auto& info) { return info.param.name; });

TEST(LoadBmpSource, ReadsAnyExtensionAsABitmapAndWritesNothing) {
  ScratchFolder folder;
  const BmpFixture f = MakeBmp({.bpp = 8, .compression = kBiRle8, .width = 9, .height = 4});
  // The same RLE bytes go under four extensions, one of them .png, so only the content can decide
  // the format.
  for (const char* name : {"a.bmp", "b.rle", "c.dib", "d.png"}) WriteBytes(folder.File(name), f.bytes);
  for (const char* name : {"a.bmp", "b.rle", "c.dib", "d.png"}) {
    const Bitmap dib = LoadBmpSource(folder.File(name));
    ASSERT_TRUE(dib) << name;
    EXPECT_EQ(CompareImages(ReadPixels(dib.get()), f.expected, f.width), "") << name;
  }
  // Loading must leave exactly the four written files.
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"a.bmp", "b.rle", "c.dib", "d.png"}));
}

TEST(LoadBmpSource, NullForMissingEmptyTextOrFolder) {
  ScratchFolder folder;
  WriteBytes(folder.File("empty.bmp"), {});
  WriteBytes(folder.File("text.bmp"),
             {'B', 'M', ' ', 'i', 's', ' ', 'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', '\n'});
  RunCommand("mkdir " + Quote(folder.File("folder.bmp")));
  EXPECT_FALSE(LoadBmpSource(folder.File("missing.bmp")));
  EXPECT_FALSE(LoadBmpSource(folder.File("empty.bmp")));
  EXPECT_FALSE(LoadBmpSource(folder.File("folder.bmp")));
  // It begins with BM, but its 19 bytes are fewer than the 14-byte file header plus the smallest,
  // 12-byte, info header.
  EXPECT_FALSE(LoadBmpSource(folder.File("text.bmp")));
  // missing.bmp stays absent: a failed load creates nothing.
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"empty.bmp", "folder.bmp", "text.bmp"}));
}

}  // namespace
