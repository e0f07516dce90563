// A source that another program cuts short while this one reads it fails like any damaged file,
// whichever way it is decoded: by FreeImage from the file itself, or rewritten from the mapping
// (where the pages past the new end would otherwise end the process with SIGBUS).
#include "engine/bmp/bmp_source.h"
#include "engine/bmp_fixtures.h"
#include "platform/mapped_file.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(ChangedSource, ASourceCutAfterItWasOpenedFails) {
  // 401 pixels of 3 bytes leave a byte of row padding, which a file may lack: cut by that byte, the
  // file is still a good bitmap, only not the one that was opened.
  const BmpLayout info24{.name = "Info40_24", .header = BmpHeader::Info40, .bpp = 24, .width = 401, .height = 300};
  const BmpLayout v5_24{.name = "V5_24", .header = BmpHeader::V5, .bpp = 24, .width = 401, .height = 300};
  const BmpLayout v5_32{.name = "V5_32", .header = BmpHeader::V5, .bpp = 32, .width = 400, .height = 300};
  const struct {
    BmpLayout layout;
    bool byPadding;  // else cut into the first page
  } cases[] = {{info24, false}, {info24, true}, {v5_24, false}, {v5_24, true}, {v5_32, false}};
  ScratchFolder dir;
  const std::string path = dir.File("source.bmp");
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = MakeBmp(c.layout).bytes;
    const auto cut = static_cast<off_t>(c.byPadding ? bytes.size() - 1 : 3000);
    const std::string what = c.layout.name + " cut to " + std::to_string(cut);
    WriteBytes(path, bytes);
    {
      const MappedFile file(path);
      EXPECT_TRUE(LoadBmpSource(file)) << what;
    }
    {
      const MappedFile file(path);
      ASSERT_EQ(truncate(path.c_str(), cut), 0);
      EXPECT_FALSE(LoadBmpSource(file)) << what;
    }
    if (c.byPadding) {
      EXPECT_TRUE(LoadBmpSource(path)) << what << ", opened afterwards";
    }
  }
}
