/*
 * Checks that rebuilding the accepted input extensions gives the bitmap family in order, matches
 * them in any case, and keeps them under one input format.
 */
#include "settings/input_formats.h"

#include <gtest/gtest.h>

TEST(FormatTables, AcceptedInputExtensions) {
  RebuildAcceptedInputExtensions();
  EXPECT_EQ(AcceptedInputExtensions(), (std::vector<std::string>{"bmp", "rle", "dib"}));
  EXPECT_TRUE(ExtensionIsAccepted("DIB"));
  EXPECT_TRUE(ExtensionIsAccepted("Rle"));
  EXPECT_FALSE(ExtensionIsAccepted("bmp2"));
  EXPECT_FALSE(ExtensionIsAccepted(""));
  EXPECT_EQ(InputFormats().size(), 1u);
  EXPECT_STREQ(FindKnownExtension("dib")->description, "Windows or OS/2 Bitmap");
}
