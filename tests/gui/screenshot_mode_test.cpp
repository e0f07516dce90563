// The parts of screenshot mode that need no screen: the folder, the mark, the sizes, the files.
#include "gui/screenshot_mode.h"
#include "platform/paths.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

std::string IdentifyJpeg(const std::string& path) {
  std::string text;
  RunCommand("/usr/bin/identify -format '%m %wx%h %Q' " + Quote(path), &text);
  return text;
}

}  // namespace

TEST(ScreenshotMode, TheFolderIsTheGivenOneOrTheProgramsAndMustExist) {
  ScratchFolder scratch;
  WriteBytes(scratch.File("a file"), {1});
  RunCommand("mkdir -p " + Quote(scratch.File("Bilder für Über/")));
  EXPECT_EQ(ScreenshotFolder(""), ProgramFolder());
  EXPECT_EQ(ScreenshotFolder(scratch.Path()), scratch.Path() + "/");
  EXPECT_EQ(ScreenshotFolder(scratch.Path() + "/"), scratch.Path() + "/");
  EXPECT_EQ(ScreenshotFolder(scratch.File("Bilder für Über")), scratch.File("Bilder für Über/"));
  EXPECT_EQ(ScreenshotFolder(scratch.File("missing")), "");
  EXPECT_EQ(ScreenshotFolder(scratch.File("a file")), "");
}

TEST(ScreenshotMode, TheThumbnailIs180WideWithTheHeightRounded) {
  const std::vector<std::pair<QSize, QSize>> cases = {
      {{600, 400}, {180, 120}}, {{510, 330}, {180, 116}}, {{720, 540}, {180, 135}}, {{180, 180}, {180, 180}},
      {{1000, 3}, {180, 1}},    {{4000, 3}, {180, 1}},    {{90, 50}, {180, 100}},   {{1920, 1080}, {180, 101}}};
  for (const auto& [capture, thumbnail] : cases)
    EXPECT_EQ(ThumbnailSize(capture), thumbnail) << capture.width() << "x" << capture.height();
}

TEST(ScreenshotMode, TheWebAddressIsDrawnInBlackAtTheLowerRight) {
  QImage capture(600, 400, QImage::Format_RGB32);
  capture.fill(Qt::white);
  MarkWithWebAddress(capture);
  QRect drawn;
  int darkest = 255;
  for (int y = 0; y < capture.height(); ++y)
    for (int x = 0; x < capture.width(); ++x) {
      const QRgb pixel = capture.pixel(x, y);
      if (pixel == qRgb(255, 255, 255)) continue;
      drawn |= QRect(x, y, 1, 1);
      EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel))
          << x << "," << y;  // grey: black, smoothed
      darkest = std::min(darkest, qRed(pixel));
    }
  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_LT(darkest, 64);
  // The text ends 35 pixels from the right (its last letter's side bearing aside) and starts 26 from
  // the bottom; an 11-pixel font is no taller than 14 and "https://tarnwick.example/" no wider than 200.
  EXPECT_LE(drawn.right(), 600 - 35);
  EXPECT_GE(drawn.right(), 600 - 35 - 3);
  EXPECT_GE(drawn.top(), 400 - 26);
  EXPECT_LE(drawn.bottom(), 400 - 26 + 14);
  EXPECT_GT(drawn.width(), 100);
  EXPECT_LT(drawn.width(), 200);
}

TEST(ScreenshotMode, WritesThePictureAndItsThumbnailAtQuality90) {
  ScratchFolder scratch;
  const std::string folder = scratch.File("Bilder für Über/");
  RunCommand("mkdir -p " + Quote(folder));
  QImage capture(600, 400, QImage::Format_RGB32);
  capture.fill(QColor(20, 140, 220));
  ASSERT_TRUE(SaveScreenshots(capture, folder));
  EXPECT_EQ(ListFolder(folder), std::vector<std::string>({"vantorel1.jpg", "vantorel1x.jpg"}));
  EXPECT_EQ(IdentifyJpeg(folder + "vantorel1.jpg"), "JPEG 600x400 90");
  EXPECT_EQ(IdentifyJpeg(folder + "vantorel1x.jpg"), "JPEG 180x120 90");
}

TEST(ScreenshotMode, TheThumbnailIsScaledWithoutSmoothing) {
  // One-pixel stripes: nearest-neighbour keeps whole stripes, smoothing would blend them to grey.
  QImage capture(360, 240, QImage::Format_RGB32);
  for (int x = 0; x < capture.width(); ++x)
    for (int y = 0; y < capture.height(); ++y) capture.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  ScratchFolder scratch;
  ASSERT_TRUE(SaveScreenshots(capture, scratch.Path() + "/"));
  std::string mean;
  RunCommand("/usr/bin/identify -format '%[fx:mean]' " + Quote(scratch.File("vantorel1x.jpg")), &mean);
  // Every second column of the capture is taken: all black or all white, far from a blend's 0.5.
  const double value = std::stod(mean);
  EXPECT_TRUE(value < 0.1 || value > 0.9) << mean;
}

TEST(ScreenshotMode, WritesNothingWhereItCannot) {
  ScratchFolder scratch;
  QImage capture(600, 400, QImage::Format_RGB32);
  capture.fill(Qt::gray);
  WriteBytes(scratch.File("a file"), {1});
  EXPECT_FALSE(SaveScreenshots(capture, scratch.File("missing/")));
  EXPECT_FALSE(SaveScreenshots(capture, scratch.File("a file/")));
  EXPECT_EQ(ListFolder(scratch.Path()), std::vector<std::string>{"a file"});
}
