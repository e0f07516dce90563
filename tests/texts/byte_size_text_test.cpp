#include "texts/byte_size_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteSizeText, BytesThenOneDecimalInDecimalUnits) {
  const struct {
    uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 bytes"},
      {1, "1 byte"},
      {999, "999 bytes"},
      {1000, "1.0 kB"},
      {1049, "1.0 kB"},
      {1050, "1.1 kB"},  // half a tenth rounds up (1.05 is stored a little above)
      {999'949, "999.9 kB"},
      {999'950, "1.0 MB"},  // never "1000.0 kB"
      {3'141'592, "3.1 MB"},
      {1'234'567'890, "1.2 GB"},
      {4'000'000'000'000, "4.0 TB"},
      {UINT64_MAX, "18.4 EB"},
  };
  for (const auto& c : cases) EXPECT_EQ(ByteSizeText(c.bytes), c.text) << c.bytes;
}

}  // namespace
