/*
 * Checks how the output bit depth is chosen and produced. AutomaticDepth picks a depth from a
 * format's list for a given source depth. BitDepthStage converts a bitmap according to
 * OutputOptions and a FileState, and writes the depth it settles on back into the state. The
 * fixture's Run helper builds both inputs anew for every call and keeps the state, so a test can
 * read what the stage decided.
 */
#include "engine/stages/output_depth.h"
#include "engine/formats/format_table.h"
#include "settings/settings.h"
#include "support/images.h"

#include <gtest/gtest.h>

// Per the cases, gif turns 24 into 8, jpg turns 32 into 24, tga turns 1 into 8, png turns 16 into
// 24, exr turns 8 into 96, and an unknown extension gives 0.
TEST(AutomaticDepth, FirstDepthThatHoldsTheSourceElseTheLast) {
  struct Case {
    const char* extension;
    int source, depth;
  } cases[] = {{"png", 24, 24}, {"jpg", 24, 24}, {"gif", 24, 8}, {"jpg", 32, 24}, {"tga", 1, 8},
               {"png", 8, 8},   {"png", 16, 24}, {"tiff", 4, 4}, {"exr", 8, 96},  {"nope", 8, 0}};
  for (const Case& c : cases) EXPECT_EQ(AutomaticDepth(c.extension, c.source), c.depth) << c.extension << c.source;
}

class BitDepthStageTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings(DefaultSet::Console);
    ResetJob();
  }
  // Runs the stage for `extension` at a fixed depth (0: automatic from `sourceDepth`).
  Bitmap Run(Bitmap in, const char* extension, int depth, int sourceDepth = 24) {
    OutputOptions output;
    output.format = FindOutputFormat(extension);
    output.extension = extension;
    output.bitDepth = depth;
    // A depth of 0 asks for the automatic choice, which is made from sourceDepth.
    output.automaticDepth = depth == 0;
    // The state is reset before each run, so an outputBitDepth left by an earlier call cannot
    // satisfy a later check.
    file = FileState{};
    file.outputBitDepth = depth;
    file.sourceBitDepth = sourceDepth;
    return BitDepthStage(std::move(in), file, output);
  }
  // The state is a member so that tests can inspect it after Run returns.
  FileState file;
};

// The green mask tells the layouts apart, since green has 5 bits in 555 and 6 bits in 565.
TEST_F(BitDepthStageTest, SixteenBitsPackFiveFiveFiveForIconsAndTargaElseFiveSixFive) {
  for (const char* extension : {"ico", "tga", "bmp", "jxr"}) {
    Bitmap out = Run(MakeColourful(9, 5), extension, 16);
    ASSERT_TRUE(out) << extension;
    EXPECT_EQ(FreeImage_GetBPP(out.get()), 16u);
    const bool five55 = std::string(extension) == "ico" || std::string(extension) == "tga";
    EXPECT_EQ(FreeImage_GetGreenMask(out.get()), five55 ? FI16_555_GREEN_MASK : FI16_565_GREEN_MASK) << extension;
  }
}

// An automatic gif keeps its colours in an 8-bit palette, while these four formats at 8 bits must
// come out as black-to-white grey.
TEST_F(BitDepthStageTest, EightBitsQuantiseColourExceptForFormatsWithoutPalettes) {
  Bitmap gif = Run(MakeColourful(16, 16), "gif", 0);
  ASSERT_TRUE(gif);
  EXPECT_EQ(file.outputBitDepth, 8);
  EXPECT_EQ(FreeImage_GetColorType(gif.get()), FIC_PALETTE);  // colours kept, in a palette

  for (const char* extension : {"jpg", "j2k", "jp2", "jxr"}) {
    Bitmap grey = Run(MakeColourful(16, 16), extension, 8);
    ASSERT_TRUE(grey);
    EXPECT_EQ(FreeImage_GetBPP(grey.get()), 8u);
    EXPECT_EQ(FreeImage_GetColorType(grey.get()), FIC_MINISBLACK) << extension;
  }
}

// Pointer equality shows the stage handed back the very bitmap it received.
TEST_F(BitDepthStageTest, AnImageAlreadyAtTheDepthIsLeftAlone) {
  Bitmap eight = MakeAtDepth(16, 16, 8);
  FIBITMAP* before = eight.get();
  Bitmap out = Run(std::move(eight), "png", 0, 8);
  EXPECT_EQ(out.get(), before);  // not quantised again
  EXPECT_EQ(file.outputBitDepth, 8);
}

TEST_F(BitDepthStageTest, AutomaticDepthFollowsTheSourceNotTheCurrentBitmap) {
  // Greyscale and threshold leave a 1-bit image, but a 24-bit source still saves at 24 bits.
  Bitmap oneBit(FreeImage_Threshold(MakeColourful(8, 8).get(), 128));
  Bitmap out = Run(std::move(oneBit), "png", 0, 24);
  ASSERT_TRUE(out);
  EXPECT_EQ(FreeImage_GetBPP(out.get()), 24u);
}

// Only 96 and 48 bits change the image type, and every other depth stays FIT_BITMAP at the
// requested bits per pixel.
TEST_F(BitDepthStageTest, EveryDepthOfTheTableIsProduced) {
  struct Case {
    int depth;
    FREE_IMAGE_TYPE type;
    unsigned bpp;
  } cases[] = {{96, FIT_RGBF, 96}, {48, FIT_RGB16, 48}, {32, FIT_BITMAP, 32}, {24, FIT_BITMAP, 24},
               {8, FIT_BITMAP, 8}, {4, FIT_BITMAP, 4},  {1, FIT_BITMAP, 1}};
  for (const Case& c : cases) {
    Bitmap out = Run(MakeColourful(10, 6), "tiff", c.depth);
    ASSERT_TRUE(out) << c.depth;
    EXPECT_EQ(FreeImage_GetImageType(out.get()), c.type) << c.depth;
    EXPECT_EQ(FreeImage_GetBPP(out.get()), c.bpp) << c.depth;
  }
}

// A depth of 12 is not in the table, and a null input gives a null output.
TEST_F(BitDepthStageTest, AnUnknownDepthGivesNoBitmap) {
  EXPECT_FALSE(Run(MakeColourful(4, 4), "png", 12));
  EXPECT_FALSE(Run(nullptr, "png", 24));
}

// FreeImage takes any RGB bitmap for floats and reads its pixels three bytes apart: 16-bit pixels
// came out as garbage, the last of each row read from beyond it.
TEST_F(BitDepthStageTest, SixteenBitPixelsBecomeFloatsOfTheirOwnColours) {
  // The witness is the 24-bit form of the same 16-bit pixels. Each float times 255 must match its
  // byte within 0.01 for both packings.
  for (auto pack : {FreeImage_ConvertTo16Bits555, FreeImage_ConvertTo16Bits565}) {
    Bitmap sixteen(pack(MakeColourful(13, 5).get()));
    Bitmap witness(FreeImage_ConvertTo24Bits(sixteen.get()));
    Bitmap out = Run(Bitmap(FreeImage_Clone(sixteen.get())), "pfm", 96, 16);
    ASSERT_TRUE(out);
    ASSERT_EQ(FreeImage_GetImageType(out.get()), FIT_RGBF);
    for (unsigned y = 0; y < 5; ++y) {
      const auto* floats = reinterpret_cast<const FIRGBF*>(FreeImage_GetScanLine(out.get(), y));
      const BYTE* bytes = FreeImage_GetScanLine(witness.get(), y);
      // bytes moves three per pixel through the 24-bit witness row, in step with x.
      for (unsigned x = 0; x < 13; ++x, bytes += 3) {
        EXPECT_NEAR(floats[x].red * 255, bytes[FI_RGBA_RED], 0.01) << x << "," << y;
        EXPECT_NEAR(floats[x].green * 255, bytes[FI_RGBA_GREEN], 0.01) << x << "," << y;
        EXPECT_NEAR(floats[x].blue * 255, bytes[FI_RGBA_BLUE], 0.01) << x << "," << y;
      }
    }
  }
}
