// A format's size limits: an image one pixel too wide or too tall for the format's header fails and
// leaves no file, and the largest one the format holds is written so that ImageMagick reads it back
// with its size and its pixels. Formats whose sizes have 32 bits or more keep sizes past 16 bits.
// Thin images (N × 1, 1 × N) keep every case cheap.
#include "support/conversion.h"
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using OutputLimitsTest = ConversionTest;

// ImageMagick refuses sides above 16384 pixels unless its policy is widened: a policy of the test's
// own, for as long as this object lives.
class WidePolicy {
public:
  explicit WidePolicy(const ScratchFolder& dir) {
    if (const char* value = std::getenv(kName)) saved_ = value;
    RunCommand("mkdir -p " + Quote(dir.File("policy")));
    const std::string policy =
        "<policymap>\n"
        "  <policy domain=\"resource\" name=\"width\" value=\"1MP\"/>\n"
        "  <policy domain=\"resource\" name=\"height\" value=\"1MP\"/>\n"
        "</policymap>\n";
    WriteBytes(dir.File("policy/policy.xml"), std::vector<uint8_t>(policy.begin(), policy.end()));
    setenv(kName, dir.File("policy").c_str(), 1);
  }
  ~WidePolicy() {
    if (saved_) setenv(kName, saved_->c_str(), 1);
    else unsetenv(kName);
  }
  WidePolicy(const WidePolicy&) = delete;
  WidePolicy& operator=(const WidePolicy&) = delete;

private:
  static constexpr const char* kName = "MAGICK_CONFIGURE_PATH";
  std::optional<std::string> saved_;
};

// Black and white stripes of uneven widths along the longer side: a shifted, cut or wrapped image
// does not match.
bool White(unsigned i) { return ((i / 8) ^ (i / 1000)) & 1; }

Bitmap Stripes(unsigned width, unsigned height) {
  Bitmap dib = MakeFilled(width, height, 0x000000);
  RGBQUAD white{255, 255, 255, 0};
  for (unsigned y = 0; y < height; ++y)
    for (unsigned x = 0; x < width; ++x)
      if (White(width > height ? x : y)) FreeImage_SetPixelColor(dib.get(), x, height - 1 - y, &white);
  return dib;
}

// How the pixels as ImageMagick decodes them differ from the stripes: the largest difference of a
// channel, and the pixels that show the other colour.
struct Difference {
  unsigned largest = 0;
  size_t wrong = 0;
};

// Targa files keep their row order in an orientation field that ImageMagick applies only when asked.
Difference CompareWithStripes(const std::string& path, const ScratchFolder& dir, unsigned width, unsigned height) {
  const std::string raw = dir.File("decoded.rgb");
  if (RunCommand("/usr/bin/convert " + Quote(path) + " -auto-orient -depth 8 " + Quote("rgb:" + raw)) != 0)
    return {255, size_t{width} * height};
  const std::vector<uint8_t> bytes = ReadBytes(raw);
  std::remove(raw.c_str());
  if (bytes.size() != size_t{width} * height * 3) return {255, size_t{width} * height};
  Difference difference;
  for (size_t i = 0; i < size_t{width} * height; ++i) {
    const size_t along = width > height ? i % width : i / width;
    const int want = White(static_cast<unsigned>(along)) ? 255 : 0;
    unsigned largest = 0;
    for (size_t c = 0; c < 3; ++c)
      largest = std::max<unsigned>(largest, static_cast<unsigned>(std::abs(bytes[3 * i + c] - want)));
    difference.largest = std::max(difference.largest, largest);
    if (largest > 127) ++difference.wrong;
  }
  return difference;
}

struct Size {
  unsigned width, height;
};

struct Case {
  const char* extension;
  std::optional<Size> refused;  // one pixel past the limit; none for formats with 32-bit sizes
  Size kept;                    // the largest size the format holds, or one past every 16-bit field
  bool lossless;                // else the stripes' edges blur: only a pixel in a hundred may flip
};

}  // namespace

TEST_F(OutputLimitsTest, TooLargeFailsWithoutAFileAndTheLargestReadsBackRight) {
  const WidePolicy policy(dir);
  const Case cases[] = {
      {"gif", Size{65536, 1}, {65535, 1}, true},  {"gif", Size{1, 65536}, {1, 65535}, true},
      {"tga", Size{65536, 1}, {65535, 1}, true},  {"tga", Size{1, 65536}, {1, 65535}, true},
      {"wbmp", Size{65536, 1}, {65535, 1}, true}, {"wbmp", Size{1, 65536}, {1, 65535}, true},
      {"wbmp", std::nullopt, {16384, 1}, true},  // a zero group of seven bits inside the size
      {"pcx", Size{65535, 1}, {65534, 1}, true},  {"pcx", Size{1, 65537}, {1, 65536}, true},
      {"psd", Size{30001, 1}, {30000, 1}, true},  {"psd", Size{1, 30001}, {1, 30000}, true},
      {"webp", Size{16384, 1}, {16383, 1}, true}, {"jpg", Size{65501, 1}, {65500, 1}, false},
      {"jng", Size{1, 65501}, {1, 65500}, false}, {"bmp", std::nullopt, {70000, 1}, true},
      {"dds", std::nullopt, {70000, 1}, true},    {"hdr", std::nullopt, {70000, 1}, true},
      {"j2k", std::nullopt, {2, 70000}, false},  // a single row comes out grey at this compression
      {"jp2", std::nullopt, {70000, 2}, false},   {"jxr", std::nullopt, {70000, 1}, true},
      {"pbm", std::nullopt, {70000, 1}, true},    {"pfm", std::nullopt, {1, 70000}, true},
      {"pgm", std::nullopt, {70000, 1}, true},    {"png", std::nullopt, {70000, 1}, true},
      {"ppm", std::nullopt, {1, 70000}, true},    {"tiff", std::nullopt, {70000, 1}, true},
      {"xpm", std::nullopt, {70000, 1}, true},
  };
  const std::string source = dir.File("source.bmp");
  for (const Case& c : cases) {
    const std::string ext = c.extension;
    if (c.refused) {
      const std::string name = std::to_string(c.refused->width) + "x" + std::to_string(c.refused->height);
      SaveBmp(Stripes(c.refused->width, c.refused->height), source);
      const std::string target = dir.File("refused." + ext);
      EXPECT_FALSE(Convert(source, ext, 0, target)) << ext << " " << name;
      EXPECT_FALSE(FileExists(target)) << ext << " " << name;
    }
    const std::string name = std::to_string(c.kept.width) + "x" + std::to_string(c.kept.height);
    SaveBmp(Stripes(c.kept.width, c.kept.height), source);
    const std::string target = dir.File("kept." + ext);
    ASSERT_TRUE(Convert(source, ext, 0, target)) << ext << " " << name;
    EXPECT_EQ(IdentifySize(target), name) << ext;
    const Difference difference = CompareWithStripes(target, dir, c.kept.width, c.kept.height);
    if (c.lossless) {
      EXPECT_EQ(difference.largest, 0u) << ext << " " << name;
    }
    EXPECT_LE(difference.wrong * 100, size_t{c.kept.width} * c.kept.height) << ext << " " << name;
    std::remove(target.c_str());
  }
  // Every refused file left nothing behind, not even a temporary file.
  EXPECT_EQ(ListFolder(dir.Path()), (std::vector<std::string>{"policy", "source.bmp"}));
}
