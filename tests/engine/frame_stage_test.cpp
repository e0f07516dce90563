/*
 * Runs the frame stage both inside a whole conversion, where a white 100 × 80 bitmap goes to png
 * and ImageMagick reads the pixels back, and by direct calls to FrameStage for the output's depth
 * and size. Bands switches the frame on with kind 1 and sets the band widths in the global
 * settings; each test then sets colours or opacity on top.
 */
#include "drawing/frame_stage.h"
#include "settings/settings.h"
#include "support/conversion.h"
#include "support/described_run.h"
#include "support/images.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class FrameTest : public ConversionTest {
protected:
  // Leaves band colours and opacity at whatever the test has set.
  void Bands(int left, int right, int top, int bottom) {
    settings.frame.kind = 1;
    settings.frame.left = left;
    settings.frame.right = right;
    settings.frame.top = top;
    settings.frame.bottom = bottom;
  }
  // A white 100 × 80 bitmap through the pipeline to png, as ImageMagick reads it back.
  RgbImage Framed() {
    const std::string source = dir.File("white.bmp");
    SaveBmp(MakeFilled(100, 80, 0xFFFFFF), source);
    EXPECT_TRUE(Convert(source, "png", 0, dir.File("framed.png")));
    return DecodeWithImageMagick(dir.File("framed.png"));
  }
};

}  // namespace

TEST_F(FrameTest, ABlackBorderAllRound) {
  Bands(10, 10, 10, 10);
  const RgbImage image = Framed();
  ASSERT_EQ(image.width, 100u);
  ASSERT_EQ(image.height, 80u);
  // Points inside each 10-pixel band, among them (9, 9), the last corner pixel, all black.
  for (auto [x, y] : {std::pair{0u, 0u}, {5u, 40u}, {50u, 5u}, {94u, 40u}, {99u, 79u}, {50u, 75u}, {9u, 9u}})
    EXPECT_EQ(image.At(x, y), 0x000000u) << x << "," << y;
  for (auto [x, y] : {std::pair{10u, 10u}, {50u, 40u}, {89u, 69u}})
    EXPECT_EQ(image.At(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST_F(FrameTest, NeighbouringBandsMeetOnTheCornersDiagonal) {
  Bands(20, 0, 20, 0);
  settings.frame.topColor = "FF0000";
  settings.frame.leftColor = "0000FF";
  const RgbImage image = Framed();
  ASSERT_EQ(image.width, 100u);
  EXPECT_EQ(image.At(15, 4), 0xFF0000u);  // above the diagonal: the top band
  EXPECT_EQ(image.At(4, 15), 0x0000FFu);  // below it: the left band
  EXPECT_EQ(image.At(50, 10), 0xFF0000u);
  EXPECT_EQ(image.At(10, 50), 0x0000FFu);
  EXPECT_EQ(image.At(50, 50), 0xFFFFFFu);
}

TEST_F(FrameTest, OpacityBlendsTheFrameOverTheImage) {
  Bands(10, 10, 10, 10);
  settings.frame.opacity = 128;
  const RgbImage image = Framed();
  ASSERT_EQ(image.width, 100u);
  // White under black at opacity 128 of 255 comes out near 127; the tolerance allows for rounding.
  const int grey = static_cast<int>(image.At(5, 40) & 0xFF);
  EXPECT_NEAR(grey, 127, 3);
  // The blend must keep red, green and blue equal, so the pixel stays grey.
  EXPECT_EQ(image.At(5, 40), static_cast<uint32_t>(grey) * 0x010101u);
}

TEST_F(FrameTest, EveryFrameSettingButZeroLeaves24Bits) {
  // Kinds 1 and 2 both flatten a 32-bit source to 24 bits, while kind 0 passes it through at 32.
  for (int doFrame : {1, 2}) {
    settings.frame.kind = static_cast<int8_t>(doFrame);
    Bitmap out = FrameStage(MakeAtDepth(20, 10, 32), 20, 10, DescribedRun().frame);
    ASSERT_TRUE(out);
    EXPECT_EQ(BitmapDepth(out), 24u) << doFrame;
  }
  settings.frame.kind = 0;
  EXPECT_EQ(BitmapDepth(FrameStage(MakeAtDepth(20, 10, 32), 20, 10, DescribedRun().frame)), 32u);
}

TEST_F(FrameTest, BandsWiderThanTheImageStillGiveAnImage) {
  // Bands wider than the image, negative, all zero and exactly the image's size must each still
  // give a bitmap of the source's size.
  for (auto [l, r, t, b] : {std::tuple{200, 200, 5, 5}, {-30, 5, 5, -30}, {0, 0, 0, 0}, {100, 0, 80, 0}}) {
    Bands(l, r, t, b);
    Bitmap out = FrameStage(MakeFilled(100, 80, 0xFFFFFF), 100, 80, DescribedRun().frame);
    ASSERT_TRUE(out);
    EXPECT_EQ(BitmapWidth(out), 100u);
    EXPECT_EQ(BitmapHeight(out), 80u);
  }
}
