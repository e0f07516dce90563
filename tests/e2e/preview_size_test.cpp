// The size the preview shows is the size of the file a conversion writes: the preview's output in
// memory against the files the built program's console run writes with the same settings.
#include "engine/pipeline.h"
#include "settings/settings.h"
#include "settings/settings_table.h"
#include "support/conversion.h"
#include "support/described_run.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace {

using PreviewSizeTest = ConversionTest;

struct Case {
  std::string extension;
  const char* settingKey;  // of section Output
  int value;
  std::string option;  // the console's option for the same value
};

}  // namespace

TEST_F(PreviewSizeTest, InMemoryOutputIsTheFileAConsoleRunWrites) {
  const std::string source = dir.File("photo.bmp");
  ASSERT_EQ(RunCommand("/usr/bin/convert -seed 11 -size 160x120 plasma:fractal -blur 0x1 BMP3:" + Quote(source)), 0);
  RunCommand("mkdir " + Quote(dir.File("out")));
  const Case cases[] = {
      {"jpg", "JPG Quality", 10, "--jpg-quality=10"},           {"jpg", "JPG Quality", 50, "--jpg-quality=50"},
      {"jpg", "JPG Quality", 90, "--jpg-quality=90"},           {"png", "PNG Compression", 0, "--png-compression=none"},
      {"png", "PNG Compression", 3, "--png-compression=zlib9"},
  };
  std::vector<size_t> sizes;
  for (const Case& c : cases) {
    const std::string label = c.extension + " " + c.option;
    SetSettingInt(*FindSetting("Output", c.settingKey), c.value);
    job.outputExtension = c.extension;
    FileState file;
    file.sourcePath = source;
    const std::optional<std::vector<uint8_t>> bytes = EncodeInMemory(file, DescribedRun());
    ASSERT_TRUE(bytes.has_value()) << label;

    std::string output;
    ASSERT_EQ(RunCommand("cd " + Quote(dir.Path()) + " && XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " +
                             Quote(VANTOREL_EXE) + " -q -i photo.bmp -o out -c " + c.extension + " " + c.option,
                         &output),
              0)
        << label << output;
    const std::vector<uint8_t> written = ReadBytes(dir.File("out/photo." + c.extension));
    EXPECT_EQ(bytes->size(), written.size()) << label;
    EXPECT_TRUE(*bytes == written) << label;
    sizes.push_back(written.size());
  }
  // Each option made a file of its own size: a higher quality a larger file, a higher level a smaller one.
  EXPECT_LT(sizes[0], sizes[1]);
  EXPECT_LT(sizes[1], sizes[2]);
  EXPECT_GT(sizes[3], sizes[4]);
}
