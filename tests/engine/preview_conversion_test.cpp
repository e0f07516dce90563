// The preview's conversion into memory against the file a conversion writes with the same run: the
// same bytes, nothing written on the way, and a picture that is what the written file holds, as
// ImageMagick reads it.
#include "engine/preview/preview_conversion.h"
#include "engine/formats/format_table.h"
#include "engine/pipeline.h"
#include "settings/settings.h"
#include "settings/settings_table.h"
#include "support/conversion.h"
#include "support/described_run.h"
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A setting of section Output and the value a case gives it.
struct OptionValue {
  const char* key;
  int value;
};

struct Case {
  std::string extension;
  OptionValue option;  // {nullptr, 0} for the defaults
};

std::string Label(const Case& c) {
  return c.extension + (c.option.key ? " " + std::string(c.option.key) + "=" + std::to_string(c.option.value) : "");
}

// Every format at its defaults, and the options whose sizes differ most.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const OutputFormat& format : OutputFormats()) cases.push_back({std::string(format.extension), {}});
  for (const int quality : {5, 50, 100}) cases.push_back({"jpg", {"JPG Quality", quality}});
  cases.push_back({"png", {"PNG Compression", 9}});
  cases.push_back({"bmp", {"BMP Compression", 1}});
  cases.push_back({"tiff", {"TIFF Compression", 1}});
  return cases;
}

// The largest difference of any channel between the preview's output and the witness's pixels.
int LargestDifference(const ShownImage& shown, const RgbImage& witness) {
  int largest = 0;
  for (unsigned y = 0; y < shown.height; ++y)
    for (unsigned x = 0; x < shown.width; ++x) {
      const uint8_t* p = &shown.rgba[(size_t{y} * shown.width + x) * 4];
      const uint32_t w = witness.At(x, y);
      for (int c = 0; c < 3; ++c)
        largest = std::max(largest, std::abs(p[c] - static_cast<int>((w >> (16 - 8 * c)) & 0xFF)));
    }
  return largest;
}

// The pixels of the written file as other programs decode it: ImageMagick, after jxrlib's and
// OpenJPEG's own decoders for the formats ImageMagick's build here does not read. The program writes
// the source's levels into Radiance files as they are, where ImageMagick would take them for linear
// light and brighten them; ImageMagick keeps a Targa file's bottom-up rows unless told to turn them.
// Two float formats have no other reader here: no program but the one under test reads OpenEXR, and
// ImageMagick takes FreeImage's PFM rows in the other order. Both files hold the source's levels
// exactly, so the source stands in for them.
RgbImage Witness(const std::string& path, const std::string& extension, const std::string& source) {
  if (extension == "exr" || extension == "pfm") return DecodeWithImageMagick(source);
  const std::string decoded = path + ".png";
  const std::string convert = "/usr/bin/convert " + Quote(path);
  std::string decoder;
  if (extension == "jxr")
    decoder = "JxrDecApp -i " + Quote(path) + " -o " + Quote(path + ".bmp") + " && /usr/bin/convert " +
              Quote(path + ".bmp") + " " + Quote(decoded);
  if (extension == "j2k" || extension == "jp2") decoder = "opj_decompress -i " + Quote(path) + " -o " + Quote(decoded);
  if (extension == "hdr") decoder = convert + " -set colorspace sRGB " + Quote(decoded);
  if (extension == "tga") decoder = convert + " -auto-orient " + Quote(decoded);
  if (decoder.empty()) return DecodeWithImageMagick(path);
  std::string output;
  const bool ran = RunCommand(decoder, &output) == 0;
  RgbImage image = ran ? DecodeWithImageMagick(decoded) : RgbImage{};
  std::remove(decoded.c_str());
  std::remove((path + ".bmp").c_str());
  return image;
}

// How far the preview may be from the witness: DXT blocks are decoded with other roundings.
int Tolerance(const std::string& extension) { return extension == "dds" ? 8 : 1; }

// The mean difference of every channel between the preview's output and the witness's pixels.
double MeanDifference(const ShownImage& shown, const RgbImage& witness) {
  uint64_t sum = 0;
  for (unsigned y = 0; y < shown.height; ++y)
    for (unsigned x = 0; x < shown.width; ++x) {
      const uint8_t* p = &shown.rgba[(size_t{y} * shown.width + x) * 4];
      const uint32_t w = witness.At(x, y);
      for (int c = 0; c < 3; ++c)
        sum += static_cast<uint64_t>(std::abs(p[c] - static_cast<int>((w >> (16 - 8 * c)) & 0xFF)));
    }
  return static_cast<double>(sum) / (3.0 * shown.width * shown.height);
}

class PreviewConversionTest : public ConversionTest {
protected:
  void SetUp() override {
    ConversionTest::SetUp();
    SaveBmp(MakeColourful(37, 23), source);
  }

  // The run a conversion of `c` into the scratch folder takes, named "out.<ext>".
  RunOptions RunFor(const Case& c) {
    if (c.option.key) SetSettingInt(*FindSetting("Output", c.option.key), c.option.value);
    job.outputExtension = c.extension;
    job.outputFolder = dir.Path() + "/";
    settings.advanced.filenameMask = "out.%ext%";
    return DescribedRun();
  }

  // The file a conversion writes with `run`; empty when it fails.
  std::vector<uint8_t> Written(const RunOptions& run) {
    FileState converted;
    converted.sourcePath = source;
    if (!ConvertFile(converted, run)) return {};
    std::vector<uint8_t> bytes = ReadBytes(converted.targetPath);
    std::remove(converted.targetPath.c_str());
    return bytes;
  }

  const std::string source = dir.File("source.bmp");
};

}  // namespace

TEST_F(PreviewConversionTest, InMemoryOutputIsTheWrittenFileAndWritesNothing) {
  for (const Case& c : Cases()) {
    const RunOptions run = RunFor(c);
    FileState file;
    file.sourcePath = source;
    const std::optional<std::vector<uint8_t>> bytes = EncodeInMemory(file, run);
    ASSERT_TRUE(bytes.has_value()) << Label(c) << ": " << FailureText(file.failure);
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"source.bmp"}) << Label(c);
    EXPECT_TRUE(file.targetPath.empty()) << Label(c);
    const std::vector<uint8_t> written = Written(run);
    ASSERT_FALSE(written.empty()) << Label(c);
    EXPECT_EQ(bytes->size(), written.size()) << Label(c);
    EXPECT_TRUE(*bytes == written) << Label(c);
  }
}

TEST_F(PreviewConversionTest, ShowsWhatAnotherDecoderReadsInTheWrittenFile) {
  for (const Case& c : Cases()) {
    const RunOptions run = RunFor(c);
    const Preview preview = MakePreview(source, 0, run);
    ASSERT_TRUE(preview.source && preview.output) << Label(c) << ": " << FailureText(preview.failure);
    EXPECT_EQ(preview.sourceBytes, ReadBytes(source).size()) << Label(c);
    EXPECT_EQ(preview.output->width, 37u) << Label(c);
    EXPECT_EQ(preview.output->height, 23u) << Label(c);

    const std::string written = dir.File("out." + c.extension);
    WriteBytes(written, Written(run));
    EXPECT_EQ(preview.outputBytes, ReadBytes(written).size()) << Label(c);
    const RgbImage witness = Witness(written, c.extension, source);
    ASSERT_EQ(witness.width, 37u) << Label(c);
    EXPECT_LE(LargestDifference(*preview.output, witness), Tolerance(c.extension)) << Label(c);
    std::remove(written.c_str());
  }
}

TEST_F(PreviewConversionTest, ALowJpegQualityShowsItsArtefacts) {
  const RgbImage original = DecodeWithImageMagick(source);
  const Preview rough = MakePreview(source, 0, RunFor({"jpg", {"JPG Quality", 5}}));
  const Preview fine = MakePreview(source, 0, RunFor({"jpg", {"JPG Quality", 100}}));
  ASSERT_TRUE(rough.output && fine.output);
  EXPECT_GT(MeanDifference(*rough.output, original), 4 * MeanDifference(*fine.output, original));
  EXPECT_GT(LargestDifference(*rough.output, original), 60);
  EXPECT_LT(rough.outputBytes, fine.outputBytes);
}

TEST_F(PreviewConversionTest, ASourceThatIsNoBitmapShowsNothingAndSaysWhy) {
  const std::string text = dir.File("text.bmp");
  WriteBytes(text, {'n', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't', 'm', 'a', 'p'});
  const Preview preview = MakePreview(text, 0, RunFor({"png", {}}));
  EXPECT_FALSE(preview.source.has_value());
  EXPECT_FALSE(preview.output.has_value());
  EXPECT_EQ(preview.sourceBytes, 12u);
  EXPECT_EQ(preview.outputBytes, 0u);
  EXPECT_EQ(preview.failure, Failure::NotABitmap);
}
