// PNG files written by this program against FreeImage's own PNG writer: ImageMagick must read the
// same pixels from both, and the chunks that describe the image must agree.
#include "engine/writers/png_writer.h"
#include "engine/writers/freeimage_io.h"
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// Red, green, blue and alpha of every pixel, rows from the top, as ImageMagick decodes `path`.
std::vector<uint8_t> DecodeRgba(const std::string& path) {
  const std::string raw = path + ".rgba";
  if (RunCommand("/usr/bin/convert " + Quote(path) + " -depth 8 " + Quote("rgba:" + raw)) != 0) return {};
  return ReadBytes(raw);
}

// The data of the first chunk of `type`; empty when there is none.
std::vector<uint8_t> Chunk(const std::vector<uint8_t>& file, const char* type) {
  for (size_t at = 8; at + 12 <= file.size();) {
    const size_t size =
        (size_t{file[at]} << 24) | (size_t{file[at + 1]} << 16) | (size_t{file[at + 2]} << 8) | file[at + 3];
    if (std::memcmp(&file[at + 4], type, 4) == 0 && at + 8 + size <= file.size())
      return {file.begin() + static_cast<long>(at + 8), file.begin() + static_cast<long>(at + 8 + size)};
    at += 12 + size;
  }
  return {};
}

// An image ImageMagick draws from `pattern` ("plasma:fractal", say) with a fixed seed, at `depth`.
Bitmap Drawn(const ScratchFolder& dir, const std::string& pattern, unsigned depth) {
  const std::string path = dir.File("drawn.bmp");
  RunCommand("/usr/bin/convert -seed 7 -size 97x61 " + pattern + " BMP3:" + Quote(path));
  Bitmap drawn(FreeImage_Load(FIF_BMP, path.c_str(), 0));
  return depth == 32 ? Bitmap(FreeImage_ConvertTo32Bits(drawn.get())) : std::move(drawn);
}

}  // namespace

// Smooth gradients, a plasma and noise make rows for which each of the five filters is the best.
TEST(PngWriter, ReadsAsFreeImagesFileAtEveryLevelAndDepth) {
  ScratchFolder dir;
  const struct {
    std::string pattern;  // "" for the gradients of MakeAtDepth
    unsigned depth;
    int flags;
  } cases[] = {{"", 24, PNG_Z_DEFAULT_COMPRESSION},
               {"", 24, PNG_Z_BEST_SPEED},
               {"", 24, PNG_Z_BEST_COMPRESSION},
               {"", 24, PNG_Z_NO_COMPRESSION},
               {"", 24, 0},
               {"", 32, PNG_Z_DEFAULT_COMPRESSION},
               {"", 32, PNG_Z_NO_COMPRESSION},
               {"plasma:fractal", 24, PNG_Z_DEFAULT_COMPRESSION},
               {"xc:gray50 +noise Gaussian -blur 0x1", 24, PNG_Z_BEST_SPEED},
               {"xc:gray50 +noise Gaussian", 32, PNG_Z_BEST_COMPRESSION}};
  for (const auto& c : cases) {
    const std::string label = c.pattern + " " + std::to_string(c.depth) + " bits, flags " + std::to_string(c.flags);
    Bitmap image = c.pattern.empty() ? MakeAtDepth(97, 61, c.depth) : Drawn(dir, c.pattern, c.depth);
    ASSERT_TRUE(image) << label;
    FreeImage_SetDotsPerMeterX(image.get(), 3780);
    FreeImage_SetDotsPerMeterY(image.get(), 2835);
    ASSERT_TRUE(WritePng(image.get(), c.flags, dir.File("ours.png"))) << label;
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, image.get(), dir.File("theirs.png").c_str(), c.flags)) << label;
    const std::vector<uint8_t> ours = DecodeRgba(dir.File("ours.png"));
    ASSERT_EQ(ours.size(), 97u * 61u * 4u) << label;
    EXPECT_EQ(ours, DecodeRgba(dir.File("theirs.png"))) << label;

    const std::vector<uint8_t> file = ReadBytes(dir.File("ours.png"));
    const std::vector<uint8_t> reference = ReadBytes(dir.File("theirs.png"));
    EXPECT_EQ(Chunk(file, "IHDR"), Chunk(reference, "IHDR")) << label;
    EXPECT_EQ(Chunk(file, "pHYs"), Chunk(reference, "pHYs")) << label;
    // Stored blocks: the rows and their filter bytes, uncompressed.
    if (c.flags == PNG_Z_NO_COMPRESSION) EXPECT_GT(Chunk(file, "IDAT").size(), 97u * 61u * c.depth / 8) << label;
    else EXPECT_LT(file.size(), 97u * 61u * c.depth / 8) << label;
  }
}

// What this writer does not store goes to FreeImage's: palettes and interlacing among them.
TEST(PngWriter, LeavesPalettesAndInterlacingToFreeImage) {
  ScratchFolder dir;
  Bitmap palette = MakeAtDepth(20, 10, 8);
  ASSERT_TRUE(WritePng(palette.get(), PNG_Z_DEFAULT_COMPRESSION, dir.File("palette.png")));
  EXPECT_EQ(Chunk(ReadBytes(dir.File("palette.png")), "IHDR").at(9), 3);  // colour type: palette

  Bitmap colourful = MakeColourful(20, 10);
  ASSERT_TRUE(WritePng(colourful.get(), PNG_Z_DEFAULT_COMPRESSION | PNG_INTERLACED, dir.File("adam7.png")));
  EXPECT_EQ(Chunk(ReadBytes(dir.File("adam7.png")), "IHDR").at(12), 1);  // Adam7
  EXPECT_EQ(IdentifySize(dir.File("adam7.png"), "PNG"), "20x10");
}
