/*
 * Checks watermarks through a real conversion: each test sets the shared settings, Stamped writes
 * a white photo, converts it to 24-bit png and decodes it, and FindColour finds the bounding box
 * of the red mark. Picture and Text prepare the two kinds of watermark before Stamped runs. Text
 * loads a watermark font, which TearDown releases so no test inherits it. Some tests call
 * RenderTextWatermark, WatermarkText or LineStart on DescribedRun() directly instead.
 */
#include "drawing/text.h"
#include "drawing/text_box.h"
#include "drawing/text_watermark.h"
#include "drawing/watermark_font.h"
#include "engine/run_preparation.h"
#include "settings/settings.h"
#include "support/conversion.h"
#include "support/described_run.h"
#include "support/images.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Colours are written as 0xRRGGBB, the form FindColour and RgbImage::At are compared with.
constexpr uint32_t kRed = 0xFF0000;

// A white 200 × 100 photo with a watermark, through the pipeline to png, as ImageMagick reads it.
class WatermarkTest : public ConversionTest {
protected:
  void TearDown() override { ReleaseWatermarkFont(); }
  // EXPECT_TRUE rather than ASSERT_TRUE, since gtest allows fatal assertions only in functions
  // returning void.
  RgbImage Stamped(unsigned width = 200, unsigned height = 100) {
    const std::string source = dir.File("photo.bmp");
    SaveBmp(MakeFilled(width, height, 0xFFFFFF), source);
    EXPECT_TRUE(Convert(source, "png", 24, dir.File("stamped.png")));
    return DecodeWithImageMagick(dir.File("stamped.png"));
  }
  // A picture watermark: `width` × `height` of one colour, saved by ImageMagick in `format`.
  void Picture(unsigned width, unsigned height, const std::string& colour = "red",
               const std::string& name = "logo.bmp") {
    // Kind 2 is a picture watermark; ImageMagick's xc: fills the canvas with the colour, and the
    // file name's extension picks the format written.
    settings.watermark.kind = 2;
    settings.watermark.image.path = dir.File(name);
    ASSERT_EQ(RunCommand("/usr/bin/convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                         " xc:" + colour + " " + Quote(settings.watermark.image.path)),
              0);
  }
  // A text watermark in an opaque red box, in a font that loads.
  void Text(const std::string& text) {
    // Ink and box share one red, so the red bounding box is the whole box, not just the letters.
    settings.watermark.kind = 1;
    settings.watermark.text.content = text;
    settings.watermark.text.backColor = "FF0000";
    settings.watermark.text.backOpacity = 255;
    settings.watermark.text.fontColor = "FF0000";
    ASSERT_TRUE(LoadWatermarkFont(WatermarkFontOf(settings)));
  }
};

}  // namespace

// For a 20 × 10 picture on 200 × 100 with a 10 px margin: left = 200 − 10 − 20 = 170, top = 100 −
// 10 − 10 = 80, last pixel at 189, 89.
TEST_F(WatermarkTest, DefaultPlacementIsTenPixelsFromTheBottomRightCorner) {
  Picture(20, 10);
  const Box box = FindColour(Stamped(), kRed);
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.left, 170u);
  EXPECT_EQ(box.top, 80u);
  EXPECT_EQ(box.right, 189u);
  EXPECT_EQ(box.bottom, 89u);
}

// Boundary 0 measures from the photo: position 1 centres at (200 − 20) / 2 = 90, position 3 at
// (100 − 10) / 2 = 45. Boundary 1 measures inside the 20 px frame, whose inner area is 20..180 ×
// 20..80: position 0 lands at 30, 30, position 8 at 180 − 10 − 20 = 150 and 80 − 10 − 10 = 60.
TEST_F(WatermarkTest, NinePositionsInsideTheImageOrTheFrame) {
  struct Case {
    int position, boundary;
    unsigned left, top;
  } cases[] = {
      {0, 0, 10, 10},  {1, 0, 90, 10}, {2, 0, 170, 10}, {3, 0, 10, 45}, {4, 0, 90, 45},
      {5, 0, 170, 45}, {6, 0, 10, 80}, {7, 0, 90, 80},  {0, 1, 30, 30}, {8, 1, 150, 60},
  };
  for (const Case& c : cases) {
    SetUp();
    Picture(20, 10);
    settings.watermark.image.position = static_cast<int8_t>(c.position);
    settings.watermark.image.boundary = static_cast<int8_t>(c.boundary);
    settings.frame.kind = 1;
    settings.frame.left = settings.frame.right = settings.frame.top = settings.frame.bottom = 20;
    settings.frame.opacity = c.boundary ? 255 : 0;  // an invisible frame where only its boundary matters
    const Box box = FindColour(Stamped(), kRed);
    ASSERT_TRUE(box.found) << c.position;
    EXPECT_EQ(box.left, c.left) << c.position << "/" << c.boundary;
    EXPECT_EQ(box.top, c.top) << c.position << "/" << c.boundary;
  }
}

// At position 0 the 300 px picture starts at x 10 and is cut at the last column, 199, keeping all
// 10 rows.
TEST_F(WatermarkTest, AWatermarkWiderThanTheImageIsCutOnTheRight) {
  Picture(300, 10);
  settings.watermark.image.position = 0;
  const Box box = FindColour(Stamped(), kRed);
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.left, 10u);
  EXPECT_EQ(box.right, 199u);
  EXPECT_EQ(box.bottom - box.top, 9u);
}

// Turned 90 degrees the picture is 10 × 20, and the corner placement uses that size: x 180..189, y
// 70..89.
TEST_F(WatermarkTest, RotationPlacesTheWatermarkByItsRotatedSize) {
  Picture(20, 10);
  settings.watermark.image.rotation = 90;
  const Box box = FindColour(Stamped(), kRed);
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.right - box.left + 1, 10u);
  EXPECT_EQ(box.bottom - box.top + 1, 20u);
  EXPECT_EQ(box.right, 189u);
  EXPECT_EQ(box.bottom, 89u);
}

// Each pair puts part of the picture outside the photo, including x 200, where 200 + 20 passes the
// 200 px width; the photo is still converted at full width, just without red.
TEST_F(WatermarkTest, OffsetsThatDoNotFitLeaveTheImageAsItWas) {
  const std::pair<int, int> offsets[] = {{-5, 10}, {10, -5}, {500, 10}, {10, 500}, {200, 10}};
  for (const auto& [x, y] : offsets) {
    SetUp();
    Picture(20, 10);
    settings.watermark.image.position = 0;
    settings.watermark.image.xOffset = x;
    settings.watermark.image.yOffset = y;
    const RgbImage image = Stamped();
    ASSERT_EQ(image.width, 200u);
    EXPECT_FALSE(FindColour(image, kRed).found) << x << "," << y;
  }
}

TEST_F(WatermarkTest, PictureGreyscaleAndOpacity) {
  Picture(20, 10);
  settings.watermark.image.greyscale = 1;
  EXPECT_TRUE(FindColour(Stamped(), 0x4C4C4C).found);  // grey 76 from pure red

  SetUp();
  Picture(20, 10, "red", "logo.jpg");
  settings.watermark.image.opacity = 128;
  const RgbImage image = Stamped();
  // Without alpha the picture is drawn over black: darker, and the white photo does not show through.
  const uint32_t pixel = image.At(180, 85);
  EXPECT_NEAR(static_cast<int>(pixel >> 16), 128, 6);
  EXPECT_LT(static_cast<int>(pixel >> 8 & 0xFF), 10);
}

TEST_F(WatermarkTest, TransparentPartsOfAPngLogoStayTransparent) {
  settings.watermark.kind = 2;
  settings.watermark.image.path = dir.File("logo.png");
  // Left half transparent, right half red.
  ASSERT_EQ(RunCommand("/usr/bin/convert -size 10x10 xc:none -size 10x10 xc:red +append " +
                       Quote(settings.watermark.image.path)),
            0);
  // The 20 × 10 logo sits at 170..189, so red shows only at 180..189 and x 175, under the
  // transparent half, keeps the photo's white.
  const RgbImage image = Stamped();
  const Box box = FindColour(image, kRed);
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.left, 180u);
  EXPECT_EQ(box.right, 189u);
  EXPECT_EQ(image.At(175, 85), 0xFFFFFFu);
}

TEST_F(WatermarkTest, AnUnusablePictureLeavesTheImageUnmarked) {
  settings.watermark.kind = 2;
  const std::pair<const char*, std::vector<uint8_t>> pictures[] = {
      {"empty.png", {}},
      {"text.png", std::vector<uint8_t>(300, 'x')},
      {"truncated.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0}},
      {"truncated.bmp", {'B', 'M', 0x36, 0x10, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40, 0, 0, 0, 64, 0}},
  };
  // No SetUp between pictures: each replaces the path in the same settings, and every unreadable
  // file leaves a full-width photo, white where the mark would go.
  for (const auto& [name, bytes] : pictures) {
    settings.watermark.image.path = dir.File(name);
    WriteBytes(settings.watermark.image.path, bytes);
    const RgbImage image = Stamped();
    ASSERT_EQ(image.width, 200u) << name;
    EXPECT_EQ(FindColour(image, 0xFFFFFF).found, true);
    EXPECT_EQ(image.At(180, 85), 0xFFFFFFu) << name;
  }
  settings.watermark.image.path = dir.File("missing.png");
  EXPECT_EQ(Stamped().At(180, 85), 0xFFFFFFu);
}

TEST_F(WatermarkTest, TextBoxSitsAtTheDefaultPlace) {
  Text("Tarnwick");
  const Box box = FindColour(Stamped(), kRed);
  ASSERT_TRUE(box.found);
  // The box ends 10 px from the right and bottom like a picture, and its width is the measured
  // text width rounded, so no padding is added by default.
  EXPECT_EQ(box.right, 189u);
  EXPECT_EQ(box.bottom, 89u);
  const TextExtent extent = MeasureText(*WatermarkFont(), "Tarnwick", TextRendering::Plain);
  EXPECT_EQ(box.right - box.left + 1, static_cast<unsigned>(std::lround(extent.width)));
}

TEST_F(WatermarkTest, LineBreaksInAnyCaseMakeLines) {
  Text("Line");
  const Bitmap one = RenderTextWatermark(file, DescribedRun().watermark.text, "png");
  ASSERT_TRUE(one);
  for (const char* text : {"Line%eol%Line", "Line%EOL%Line", "Line%Eol%Line"}) {
    settings.watermark.text.content = text;
    const Bitmap two = RenderTextWatermark(file, DescribedRun().watermark.text, "png");
    ASSERT_TRUE(two);
    EXPECT_EQ(BitmapHeight(two), 2 * BitmapHeight(one)) << text;  // no leading: one line advance
    EXPECT_EQ(BitmapWidth(two), BitmapWidth(one)) << text;
  }
  // Leading goes between lines and padding above and below, so three lines measure 3h + 2 × 5 + 2
  // × 3.
  settings.watermark.text.leading = 5;
  settings.watermark.text.padding = 3;
  settings.watermark.text.content = "Line%eol%Line%eol%Line";
  EXPECT_EQ(BitmapHeight(RenderTextWatermark(file, DescribedRun().watermark.text, "png")),
            3 * BitmapHeight(one) + 2 * 5 + 2 * 3);
}

// A token sits between two percent signs: %n% becomes sequence number 1 as 00001, while the lone %
// and the unclosed %n stay as typed.
TEST_F(WatermarkTest, TokensNeedTwoPercentSigns) {
  settings.watermark.text.content = "100% %n%";
  file.sequenceNumber = 1;
  EXPECT_EQ(WatermarkText(file, DescribedRun().watermark.text, "png"), "100% 00001");
  settings.watermark.text.content = "100% sure";
  EXPECT_EQ(WatermarkText(file, DescribedRun().watermark.text, "png"), "100% sure");
  settings.watermark.text.content = "%n";
  EXPECT_EQ(WatermarkText(file, DescribedRun().watermark.text, "png"), "%n");
}

TEST_F(WatermarkTest, LineStartFollowsTheAlignment) {
  settings.watermark.text.padding = 4;
  // A 50 px line in a 101 px box with padding 4: alignment 0 starts at 4, 1 centres at (101 − 50)
  // / 2, 2 ends at 101 − 50 − 4 = 47, and 7 gives 0.
  const std::pair<int, int> cases[] = {{0, 4}, {1, 26}, {2, 47}, {7, 0}};  // 25.5 rounds away from zero
  for (const auto& [alignment, x] : cases) {
    settings.watermark.text.alignment = static_cast<int8_t>(alignment);
    EXPECT_EQ(LineStart(50, 101, DescribedRun().watermark.text), x) << alignment;
  }
}

// The size and depth tokens show the file being converted, not the one before it.
TEST_F(WatermarkTest, SizeTokensShowTheCurrentFile) {
  Text("%width%");
  // The 1000 px photo converted first would print 1000 if the width came from the previous file;
  // the box must measure as "50".
  Stamped(1000, 100);
  const Box box = FindColour(Stamped(50, 100), kRed);
  ASSERT_TRUE(box.found);
  const TextExtent fifty = MeasureText(*WatermarkFont(), "50", TextRendering::Plain);
  EXPECT_EQ(box.right - box.left + 1, static_cast<unsigned>(std::lround(fifty.width)));
  settings.watermark.text.content = "%bpp%";
  // 24 is the depth Stamped passes to Convert.
  EXPECT_EQ(WatermarkText(file, DescribedRun().watermark.text, "png"), "24");
}

TEST_F(WatermarkTest, FontsAndSizesThatCannotBeUsed) {
  settings.watermark.kind = 1;
  settings.watermark.text.font = "Arail";
  // A misspelt font name and a size of 0 both fail to load; conversion still goes on, unmarked.
  EXPECT_FALSE(LoadWatermarkFont(WatermarkFontOf(settings)));
  settings.watermark.text.font = "Arial";
  settings.watermark.text.fontSize = 0;
  EXPECT_FALSE(LoadWatermarkFont(WatermarkFontOf(settings)));
  EXPECT_EQ(Stamped().At(180, 85), 0xFFFFFFu);  // no font, no watermark, still converted

  settings.watermark.text.fontSize = 20000;  // a box larger than any canvas
  ASSERT_TRUE(LoadWatermarkFont(WatermarkFontOf(settings)));
  // Size 20000 loads but cannot be rendered, and the photo still converts at 200 px.
  EXPECT_FALSE(RenderTextWatermark(file, DescribedRun().watermark.text, "png"));
  EXPECT_EQ(Stamped().width, 200u);
}

TEST_F(WatermarkTest, AntiAliasedTextOnATranslucentBox) {
  Text("Tarnwick");
  settings.watermark.text.antialiasing = 1;
  settings.watermark.text.fontColor = "0000FF";
  settings.watermark.text.backOpacity = 128;
  const Bitmap mark = RenderTextWatermark(file, DescribedRun().watermark.text, "png");
  ASSERT_TRUE(mark);
  ASSERT_EQ(BitmapDepth(mark), 32u);
  bool partial = false, opaqueInk = false;
  for (unsigned y = 0; y < BitmapHeight(mark); ++y)
    for (unsigned x = 0; x < BitmapWidth(mark); ++x) {
      RGBQUAD q;
      FreeImage_GetPixelColor(mark.get(), x, y, &q);
      // With box alpha 128 and ink 255, an alpha between them comes from edge pixels blending ink
      // into the box; opaque blue without red is the ink itself.
      partial |= q.rgbReserved > 128 && q.rgbReserved < 255;
      opaqueInk |= q.rgbReserved == 255 && q.rgbBlue == 255 && q.rgbRed == 0;
    }
  EXPECT_TRUE(partial);    // anti-aliased edges over the half-transparent box
  EXPECT_TRUE(opaqueInk);  // the text itself at full opacity
}
