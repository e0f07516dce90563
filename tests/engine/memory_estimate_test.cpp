// The estimate of a file's peak memory, against the figures a security review measured for the same
// files before anything limited them, and against what ordinary files must be allowed.
#include "engine/memory_estimate.h"
#include "engine/formats/format_table.h"
#include "engine/run_preparation.h"
#include "settings/settings.h"
#include "settings/settings_table.h"
#include "support/described_run.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr uint64_t kMB = uint64_t{1} << 20;

class MemoryEstimateTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettings(DefaultSet::Console);
    ResetJob();
  }
};

void Resize(int width, int height) {
  settings.transform.resize = 1;
  settings.transform.width = width;
  settings.transform.height = height;
}

void Frame() {
  settings.frame.kind = 1;
  settings.frame.left = settings.frame.right = settings.frame.top = settings.frame.bottom = 10;
}

// Every stage at once: simple rotation, an enlargement, colour correction, a frame and a watermark.
void EveryStage() {
  settings.transform.rotate = 1;
  settings.transform.rotationAngle = 30;
  Resize(7000, 5000);
  settings.adjustment.colorCorrection = 1;
  Frame();
  settings.watermark.kind = 1;
}

struct Case {
  const char* what;
  DeclaredBitmap source;
  const char* extension;
  std::function<void()> setUp;
  uint64_t atLeast, atMost;  // bytes
};

TEST_F(MemoryEstimateTest, FollowsTheSizeAndTheStages) {
  const uint64_t kRle = 1078 + 4;  // headers, palette and an end of bitmap: the rewritten copy's file
  const Case cases[] = {
      // Measured peaks without a limit: 3.16 GB, 534 MB, 3.6 GB with a frame, killed at 21 GB.
      {"1 × 2^28 RLE8 to bmp",
       {1, 1u << 28, 8, (uint64_t{4} << 28) + 2048 + kRle},
       "bmp",
       [] {},
       3160 * kMB,
       8192 * kMB},
      {"16384² RLE8 to jpg", {16384, 16384, 8, (uint64_t{1} << 28) + 2048 + kRle}, "jpg", [] {}, 534 * kMB, 2048 * kMB},
      {"16384² RLE8 to jpg, framed",
       {16384, 16384, 8, (uint64_t{1} << 28) + 2048 + kRle},
       "jpg",
       Frame,
       3600 * kMB,
       8192 * kMB},
      {"40 × 30 to 100000²", {40, 30, 24, 0}, "bmp", [] { Resize(100000, 100000); }, 21000 * kMB, 200000 * kMB},
      // Shrinking a very tall image reads every source row for each target row.
      {"1 × 2^28 shrunk to 100 rows", {1, 1u << 28, 8, 0}, "png", [] { Resize(1, 100); }, 8000 * kMB, UINT64_MAX},
      {"1 × 2^28 as an icon", {1, 1u << 28, 8, 0}, "ico", [] {}, 8000 * kMB, UINT64_MAX},
      // Ordinary files.
      {"40 × 30 to bmp", {40, 30, 24, 0}, "bmp", [] {}, 0, 16 * kMB},
      {"6000 × 4000 to jpg", {6000, 4000, 24, 0}, "jpg", [] {}, 72 * kMB, 300 * kMB},
      {"6000 × 4000 rotated 90°",
       {6000, 4000, 24, 0},
       "bmp",
       [] {
         settings.transform.rotate = 1;
         settings.transform.rotationAngle = 90;
       },
       3 * 72 * kMB,
       600 * kMB},
      {"6000 × 4000 with advanced rotation",
       {6000, 4000, 24, 0},
       "bmp",
       [] {
         settings.transform.rotate = 1;
         settings.transform.rotationType = 1;
         settings.transform.rotationAngle = 10;
       },
       24 * 16 * 1000000,
       700 * kMB},
      {"6000 × 4000 framed", {6000, 4000, 24, 0}, "jpg", Frame, 72000000 + 24 * 16 * 1000000, 800 * kMB},
      // Saturates instead of wrapping.
      {"the largest resize", {40, 30, 24, 0}, "j2k", [] { Resize(INT32_MAX, INT32_MAX); }, UINT64_MAX, UINT64_MAX},
  };
  for (const Case& c : cases) {
    SetUp();
    job.outputExtension = c.extension;
    c.setUp();
    const uint64_t estimate = EstimatePeakMemory(c.source, DescribedRun());
    EXPECT_GE(estimate, c.atLeast) << c.what;
    EXPECT_LE(estimate, c.atMost) << c.what;
  }
}

// An ordinary photograph through every stage to every format fits within the half of 4 GB that a
// machine of a few gigabytes gives by default.
TEST_F(MemoryEstimateTest, OrdinaryFilesFitAFewGigabytes) {
  for (const OutputFormat& format : OutputFormats()) {
    for (const int depth : format.depths) {
      SetUp();
      job.outputExtension = format.extension;
      SetSettingInt(*FindSetting("Output", DepthSettingKey(format)), depth);
      EveryStage();
      const uint64_t estimate = EstimatePeakMemory({6000, 4000, 24, 0}, DescribedRun());
      EXPECT_LE(estimate, 2048 * kMB) << format.extension << " " << depth;
      EXPECT_GE(estimate, uint64_t{7000} * 5000 * 3) << format.extension << " " << depth;
    }
  }
}

// A stage that works beside the image raises the estimate above the plain conversion's.
TEST_F(MemoryEstimateTest, StagesWorkingBesideTheImageCost) {
  const std::pair<const char*, std::function<void()>> stages[] = {
      {"rotation",
       [] {
         settings.transform.rotate = 1;
         settings.transform.rotationAngle = 45;
       }},
      {"enlargement", [] { Resize(3000, 2000); }},
      {"advanced rotation",
       [] {
         settings.transform.rotate = 1;
         settings.transform.rotationType = 1;
         settings.transform.rotationAngle = 5;
       }},
      {"frame", Frame},
      {"watermark", [] { settings.watermark.kind = 2; }},
      {"8-bit quantising", [] { settings.output.tiffBpp = 8; }},
  };
  const DeclaredBitmap source{1500, 1000, 32, 0};
  job.outputExtension = "tiff";
  const uint64_t plain = EstimatePeakMemory(source, DescribedRun());
  for (const auto& [what, switchOn] : stages) {
    SetUp();
    job.outputExtension = "tiff";
    switchOn();
    EXPECT_GT(EstimatePeakMemory(source, DescribedRun()), plain) << what;
  }
}

}  // namespace
