/*
 * Checks the rotation, resize and flip stages against the global settings. The fixture resets
 * those settings before each test, and each test then changes only the fields it needs. A stage
 * reads its options from a fresh DescribedRun(), so the settings must be changed before that call
 * and not after it. The results are checked through the output size, corner and centre pixels, or
 * bit depth, and never through exact resampled pixel values.
 */
#include "engine/stages/flip_stage.h"
#include "engine/stages/resize_stage.h"
#include "engine/stages/rotation_stage.h"
#include "settings/settings.h"
#include "support/described_run.h"
#include "support/images.h"

#include <gtest/gtest.h>

namespace {

class GeometryStages : public ::testing::Test {
protected:
  // Each test starts from the console defaults, so a switch set in one test cannot change the
  // result of the next.
  void SetUp() override { ResetSettings(DefaultSet::Console); }
};

// Writing the size as one "WxH" string means a failed check prints both sides at once, for example
// "20x30" against "30x20".
std::string SizeOf(const Bitmap& b) { return std::to_string(BitmapWidth(b)) + "x" + std::to_string(BitmapHeight(b)); }

// Depths other than 8 and 32 fall through and return the 24-bit bitmap unchanged.
Bitmap Filled(unsigned width, unsigned height, uint32_t rgb, unsigned depth = 24) {
  Bitmap dib = MakeFilled(width, height, rgb);
  if (depth == 8) return Bitmap(FreeImage_ConvertTo8Bits(dib.get()));
  if (depth == 32) return Bitmap(FreeImage_ConvertTo32Bits(dib.get()));
  return dib;
}

}  // namespace

// Angles of 0, 360, -90 and 400 all leave a 30x20 image at 30x20, while 90 swaps the sides.
TEST_F(GeometryStages, OnlyAnglesFrom1To359Rotate) {
  settings.transform.rotate = 1;
  for (int angle : {0, 360, -90, 400}) {
    settings.transform.rotationAngle = angle;
    EXPECT_EQ(SizeOf(RotationStage(MakeColourful(30, 20), DescribedRun().transform.rotation)), "30x20") << angle;
  }
  settings.transform.rotationAngle = 90;
  EXPECT_EQ(SizeOf(RotationStage(MakeColourful(30, 20), DescribedRun().transform.rotation)), "20x30");
  // The angle is still 90 here, so this checks that the rotate switch alone turns the stage off.
  settings.transform.rotate = 0;
  EXPECT_EQ(SizeOf(RotationStage(MakeColourful(30, 20), DescribedRun().transform.rotation)), "30x20");
}

// The default rotation type is expected to enlarge the canvas. The test sets rotationType to 1
// halfway through.
TEST_F(GeometryStages, SimpleRotationGrowsWithTheBackColourAdvancedKeepsTheSizeWithBlack) {
  settings.transform.rotate = 1;
  settings.transform.rotationAngle = 45;
  settings.transform.rotationBackColor = "00FF00";
  Bitmap simple = RotationStage(Filled(100, 100, 0xFFFFFF), DescribedRun().transform.rotation);
  ASSERT_TRUE(simple);
  // A 100-pixel square turned by 45 degrees needs about 141.4 pixels on each side.
  EXPECT_GT(BitmapWidth(simple), 140u);  // 100 × √2
  EXPECT_EQ(BitmapWidth(simple), BitmapHeight(simple));
  // The corners of the enlarged square lie outside the turned image, so they must show the back
  // colour, while the centre stays white.
  const unsigned last = BitmapWidth(simple) - 1;
  for (auto [x, y] : {std::pair{0u, 0u}, {last, 0u}, {0u, last}, {last, last}})
    EXPECT_EQ(PixelRgb(simple.get(), x, y), 0x00FF00u) << x << "," << y;
  EXPECT_EQ(PixelRgb(simple.get(), last / 2, last / 2), 0xFFFFFFu);

  // The green back colour is still set, yet advanced rotation is expected to keep 100x100 and to
  // fill its corners with black.
  settings.transform.rotationType = 1;
  Bitmap advanced = RotationStage(Filled(100, 100, 0xFFFFFF), DescribedRun().transform.rotation);
  ASSERT_TRUE(advanced);
  EXPECT_EQ(SizeOf(advanced), "100x100");
  for (auto [x, y] : {std::pair{0u, 0u}, {99u, 0u}, {0u, 99u}, {99u, 99u}})
    EXPECT_EQ(PixelRgb(advanced.get(), x, y), 0x000000u) << x << "," << y;
  EXPECT_EQ(PixelRgb(advanced.get(), 50, 50), 0xFFFFFFu);
}

// An 8-bit source comes back at 24 bits, and a 32-bit source stays at 32 bits so its alpha channel
// survives.
TEST_F(GeometryStages, RotationWidensSmallDepthsAndKeepsAlpha) {
  settings.transform.rotate = 1;
  settings.transform.rotationAngle = 90;
  EXPECT_EQ(BitmapDepth(RotationStage(Filled(8, 4, 0x808080, 8), DescribedRun().transform.rotation)), 24u);
  EXPECT_EQ(BitmapDepth(RotationStage(Filled(8, 4, 0x808080, 32), DescribedRun().transform.rotation)), 32u);
}

// 50% of 101 is 50.5 and rounds to 50, while 50% of 103 is 51.5 and rounds to 52, because both
// round to the even neighbour. A pixel unit returns the value as given. Unit value 2 gives 0.
TEST_F(GeometryStages, PercentSizesRoundHalvesToEven) {
  EXPECT_EQ(TargetSize(50, SizeUnit::Percent, 101), 50);
  EXPECT_EQ(TargetSize(50, SizeUnit::Percent, 103), 52);
  EXPECT_EQ(TargetSize(150, SizeUnit::Percent, 10), 15);
  EXPECT_EQ(TargetSize(200, SizeUnit::Pixels, 999), 200);
  EXPECT_EQ(TargetSize(200, AsValue<SizeUnit>(2), 999), 0);
}

TEST_F(GeometryStages, ResizeCases) {
  struct Case {
    unsigned width, height;
    int targetWidth, widthUnit, targetHeight, heightUnit;
    int keepAspect, largeOnly;
    const char* size;
  } cases[] = {
      {101, 103, 50, 1, 50, 1, 0, 0, "50x52"},
      {400, 300, 200, 0, 999, 0, 1, 0, "200x150"},  // the longer side takes its target
      {300, 400, 999, 0, 200, 0, 1, 0, "150x200"},
      {400, 300, 200, 0, 0, 0, 1, 0, "400x300"},  // a target of 0 does not resize at all
      {400, 300, -5, 0, 100, 0, 0, 0, "400x300"},
      {100, 100, 200, 0, 50, 0, 0, 1, "200x50"},    // larger than the target in one direction
      {100, 100, 200, 0, 150, 0, 0, 1, "100x100"},  // smaller in both: large images only
      {100, 100, 100, 0, 100, 0, 0, 0, "100x100"},
      {1000, 2, 10, 0, 10, 0, 1, 0, "10x1"},  // the short side keeps a pixel
  };
  // Resizing is switched on once, and every case overwrites all six target fields, so no case
  // inherits the values of an earlier one.
  settings.transform.resize = 1;
  for (const Case& c : cases) {
    settings.transform.width = c.targetWidth;
    settings.transform.widthUnit = static_cast<int8_t>(c.widthUnit);
    settings.transform.height = c.targetHeight;
    settings.transform.heightUnit = static_cast<int8_t>(c.heightUnit);
    settings.transform.keepAspectRatio = static_cast<int8_t>(c.keepAspect);
    settings.transform.resizeType = static_cast<int8_t>(c.largeOnly);
    // The source sides are passed beside the bitmap as well as inside it.
    EXPECT_EQ(SizeOf(ResizeStage(MakeColourful(c.width, c.height), c.width, c.height, DescribedRun().transform.resize)),
              c.size)
        << c.width << "x" << c.height << " to " << c.targetWidth << "," << c.targetHeight;
  }
}

// FlipStage changes the bitmap it is given, so the corners are read before the first call. With
// both switches on, the top-left and bottom-right pixels swap places.
TEST_F(GeometryStages, FlipMirrorsInPlace) {
  Bitmap image = MakeColourful(5, 3);
  const uint32_t topLeft = PixelRgb(image.get(), 0, 0);
  const uint32_t bottomRight = PixelRgb(image.get(), 4, 2);
  // With both switches off, this call must leave the image as it was, or the checks below would
  // start from the wrong corners.
  FlipStage(image, DescribedRun().transform.flip);  // both switches off
  EXPECT_EQ(PixelRgb(image.get(), 0, 0), topLeft);
  settings.transform.flipHorizontal = 1;
  settings.transform.flipVertical = 1;
  FlipStage(image, DescribedRun().transform.flip);
  EXPECT_EQ(PixelRgb(image.get(), 0, 0), bottomRight);
  EXPECT_EQ(PixelRgb(image.get(), 4, 2), topLeft);
}
