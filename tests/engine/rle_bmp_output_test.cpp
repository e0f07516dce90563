// Run-length-encoded bitmaps are fully determined: the byte that pads each odd-length absolute run
// is written as 0, so the same conversion gives the same file every time.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The padding bytes of the RLE8 pixel data of a BMP file, walked from its bytes; empty with
// `complete` false when the stream does not end with its end-of-bitmap mark.
std::vector<uint8_t> PaddingBytes(const std::vector<uint8_t>& file, bool& complete) {
  std::vector<uint8_t> padding;
  complete = false;
  size_t at = Le32(file, 10);
  while (at + 2 <= file.size()) {
    const uint8_t count = file[at], value = file[at + 1];
    at += 2;
    if (count != 0 || value == 0) continue;  // a run, the end of a line
    if (value == 1) {
      complete = at == file.size();
      return padding;
    }
    if (value == 2) {
      at += 2;
      continue;
    }
    at += value;  // an absolute run of `value` indices
    if (value % 2 != 0 && at < file.size()) padding.push_back(file[at++]);
  }
  return padding;
}

}  // namespace

// FreeImage's encoder leaves each padding byte as its buffer was: the conversions run in processes
// whose allocations come filled with a different byte each, which shows in any byte not written.
TEST(RleBmpOutput, PaddingBytesAreZeroAndTheFileIsTheSameEveryTime) {
  ScratchFolder dir;
  // Neighbouring pixels differ, so most rows hold long absolute runs, of odd and even lengths.
  SaveBmp(MakeColourful(101, 37), dir.File("source.bmp"));
  for (const char* colourTable : {"auto", "exact"}) {
    std::vector<uint8_t> files[2];
    for (const int fill : {0, 1}) {
      const std::string out = dir.File(std::string(colourTable) + std::to_string(fill));
      RunCommand("mkdir -p " + Quote(out));
      std::string output;
      ASSERT_EQ(
          RunCommand("MALLOC_PERTURB_=" + std::to_string(fill ? 90 : 165) +
                         " GLIBC_TUNABLES=glibc.malloc.tcache_count=0 XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " +
                         Quote(VANTOREL_EXE) + " -q -i " + Quote(dir.File("source.bmp")) + " -o " + Quote(out) +
                         " -c bmp --bmp-bpp=8 --bmp-compression=rle --bmp-color-table=" + colourTable,
                     &output),
          0)
          << output;
      files[fill] = ReadBytes(out + "/source.bmp");
    }
    const std::vector<uint8_t>& bytes = files[0];
    ASSERT_GT(bytes.size(), 54u) << colourTable;
    ASSERT_EQ(Le32(bytes, 14 + 16), 1u) << colourTable;  // BI_RLE8
    EXPECT_EQ(files[1], bytes) << colourTable;

    bool complete = false;
    const std::vector<uint8_t> padding = PaddingBytes(bytes, complete);
    EXPECT_TRUE(complete) << colourTable;
    EXPECT_GT(padding.size(), 10u) << colourTable;
    EXPECT_EQ(padding, std::vector<uint8_t>(padding.size(), 0)) << colourTable;
    // And the file still shows the image.
    EXPECT_EQ(IdentifySize(dir.File(std::string(colourTable) + "0/source.bmp")), "101x37") << colourTable;
  }
}
