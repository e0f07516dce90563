// JPEG files as ImageMagick reads them back: size, quality and colours.
#include "platform/jpeg_file.h"
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Left half red, right half blue, rows padded to `stride` bytes with garbage that must not show.
std::vector<uint8_t> TwoHalves(int width, int height, size_t stride) {
  // Padding bytes keep 0x5a, so any of them leaking into the image shows; with width 37, columns 0
  // to 17 are red and 18 to 36 blue.
  std::vector<uint8_t> rgb(stride * height, 0x5a);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = &rgb[stride * y + size_t(x) * 3];
      pixel[0] = x < width / 2 ? 255 : 0;
      pixel[1] = 0;
      pixel[2] = x < width / 2 ? 0 : 255;
    }
  return rgb;
}

// Values are packed as 0xRRGGBB; each channel must lie within the tolerance.
bool Near(uint32_t rgb, uint32_t expected, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((rgb >> shift) & 0xff) - int((expected >> shift) & 0xff)) > tolerance) return false;
  return true;
}

}  // namespace

TEST(JpegFile, WritesTheRowsAtTheAskedQuality) {
  ScratchFolder folder;
  const std::string path = folder.File("shot ä.jpg");
  const int width = 37, height = 21;
  // 116 bytes a row: five bytes of padding after 111 bytes of pixels.
  const size_t stride = 37 * 3 + 5;
  const std::vector<uint8_t> rgb = TwoHalves(width, height, stride);
  ASSERT_TRUE(SaveJpeg(path, rgb.data(), width, height, stride, 90));

  std::string quality;
  RunCommand("/usr/bin/identify -format '%m %wx%h %Q' " + Quote(path), &quality);
  // The format string prints the type, width x height and the quality read back from the file.
  EXPECT_EQ(quality, "JPEG 37x21 90");
  const RgbImage image = DecodeWithImageMagick(path);
  ASSERT_EQ(image.width, 37u);
  // A tolerance of 24 allows for JPEG's loss; column 2 lies in the red half and column 34 in the
  // blue.
  EXPECT_TRUE(Near(image.At(2, 10), 0xff0000, 24)) << std::hex << image.At(2, 10);
  EXPECT_TRUE(Near(image.At(34, 10), 0x0000ff, 24)) << std::hex << image.At(34, 10);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"shot ä.jpg"});  // no temporary file left
}

TEST(JpegFile, WritesNothingWhereItCannot) {
  ScratchFolder folder;
  const std::vector<uint8_t> rgb = TwoHalves(4, 4, 12);
  WriteBytes(folder.File("plain"), {1});
  EXPECT_FALSE(SaveJpeg(folder.File("missing/shot.jpg"), rgb.data(), 4, 4, 12, 90));
  EXPECT_FALSE(SaveJpeg(folder.File("plain/shot.jpg"), rgb.data(), 4, 4, 12, 90));
  EXPECT_FALSE(SaveJpeg(folder.File("empty.jpg"), rgb.data(), 0, 4, 12, 90));
  const std::vector<uint8_t> wide(70000 * 3);
  // A width of 70000 exceeds the format's limit, so nothing is written.
  EXPECT_FALSE(SaveJpeg(folder.File("wide.jpg"), wide.data(), 70000, 1, wide.size(), 90));  // beyond JPEG's 65500
  // Every refused save leaves the folder as it was.
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"plain"});
}
