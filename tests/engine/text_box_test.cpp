// The text watermark's box with padding and leading anywhere in their 32-bit range: sizes come out
// exact or not at all, never wrapped around.
#include "drawing/text_box.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <climits>

// Sides are rounded to whole pixels, with the padding added on both sides and each break adding an
// advance of height plus leading: 40.5 at padding 3 rounds to 41 + 6 = 47, and 2 breaks at leading
// 5 add 2 × 17. A negative padding shrinks the box, and a side that reaches zero or passes INT_MAX
// is refused.
TEST(TextBoxTest, SidesAreExactOrRefused) {
  struct Case {
    int32_t padding, leading;
    double width, height;
    size_t breaks;
    int boxWidth, boxHeight;  // 0: refused
  };
  const Case cases[] = {
      {0, 0, 40.4, 12.5, 0, 40, 13},
      {3, 0, 40.5, 12, 0, 47, 18},
      {2, 5, 40, 12, 2, 44, 50},  // 12 + 2 × 17, and 2 × 2 padding
      {-5, 0, 40, 12, 0, 30, 2},
      {-6, 0, 40, 12, 0, 28, 0},                   // no height left
      {1073741823, 0, 1, 1, 0, INT_MAX, INT_MAX},  // the largest side an int holds
      {1073741824, 0, 40, 12, 0, 0, 0},
      {INT32_MAX, 0, 40, 12, 0, 0, 0},
      {-1073741824, 0, 40, 12, 0, 0, 0},
      {INT32_MIN, 0, 40, 12, 0, 0, 0},
      {0, INT32_MAX, 40, 12, 1, 40, 0},  // 12 + 1 × (12 + 2³¹ − 1)
      {0, 1073741800, 40, 12, 1, 40, 1073741824},
      {0, INT32_MAX, 40, 12, 0, 40, 12},  // a single line has no advance
      {0, INT32_MIN, 40, 12, 1, 40, 0},
      {INT32_MAX, INT32_MIN, 40, 12, 1, 0, 0},
      {INT32_MIN, INT32_MAX, 40, 12, 3, 0, 0},
  };
  for (const Case& c : cases) {
    TextWatermarkOptions text;
    text.padding = c.padding;
    text.leading = c.leading;
    const std::optional<TextBox> box = TextBoxOf(c.width, c.height, c.breaks, text);
    const std::string name = std::to_string(c.padding) + " " + std::to_string(c.leading);
    if (c.boxWidth == 0 || c.boxHeight == 0) {
      EXPECT_FALSE(box) << name;
      continue;
    }
    ASSERT_TRUE(box) << name;
    EXPECT_EQ(box->width, c.boxWidth) << name;
    EXPECT_EQ(box->height, c.boxHeight) << name;
  }
}

// Left starts at the padding, right at canvas minus line minus padding, centre at half the free
// width rounded away from zero whatever the padding, and unknown alignment 7 at 0; 64-bit results
// let 101 − 50 − INT32_MIN come to 51 + 2³¹ without wrapping.
TEST(TextBoxTest, LinesStartWhereTheAlignmentPutsThemWhateverThePadding) {
  struct Case {
    int8_t alignment;
    int32_t padding;
    int64_t lineWidth, canvasWidth, start;
  };
  const Case cases[] = {
      {0, 4, 50, 101, 4},
      {1, 4, 50, 101, 26},  // 25.5 rounds away from zero
      {2, 4, 50, 101, 47},
      {7, 4, 50, 101, 0},
      {0, INT32_MIN, 50, 101, INT32_MIN},
      {2, INT32_MIN, 50, 101, 51 + (int64_t{1} << 31)},
      {2, INT32_MAX, 50, 101, 51 - INT32_MAX},
      {1, 0, 0, INT32_MAX, 1073741824},
      {1, 0, INT32_MAX, INT32_MIN, -INT64_C(2147483648)},  // −2147483647.5
      {2, INT32_MIN, INT32_MIN, INT32_MAX, INT64_C(3) * 2147483648 - 1},
  };
  for (const Case& c : cases) {
    TextWatermarkOptions text;
    text.alignment = AsValue<TextAlignment>(c.alignment);
    text.padding = c.padding;
    EXPECT_EQ(LineStart(c.lineWidth, c.canvasWidth, text), c.start) << int{c.alignment} << " " << c.padding;
  }
}

TEST(TextBoxTest, LinesFollowEachOtherByTheAdvance) {
  // As the two LineTop results show, the third field is the advance between lines and the fourth
  // the first line's top; top plus three advances is far past any int, so the expected value is
  // reckoned in doubles.
  const TextBox box{10, 10, 12.0 + INT32_MAX, INT32_MIN};
  EXPECT_EQ(LineTop(box, 0), INT32_MIN);
  EXPECT_EQ(LineTop(box, 3), INT32_MIN + 3 * (12.0 + INT32_MAX));
}
