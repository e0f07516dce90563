// Geometry options at the ends of what their 32-bit settings hold: the run neither crashes nor trips
// over integer overflow, and what it writes is a whole picture. VANTOREL_UNDER_TEST names another
// build of the program to run instead, such as one built with -fsanitize=undefined (and no
// recovery): then the same runs show that no arithmetic on these numbers overflows, as a sanitizer
// report fails the case.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const std::string kExtremes[] = {"1073741824", "-1073741824", "2147483647", "-2147483648"};

// What a run makes of the value: a 12 × 8 picture with exit status 0, or nothing written and status 1.
enum class Outcome { Written, NotWritten };

struct ExtremeCase {
  std::string options;  // "%v" stands for the value
  Outcome positive, negative;
};

const std::string kText = "--wm-text=Tarn%eol%wick ";
const std::string kPicture = "--wm-image=logo.bmp ";

const ExtremeCase kCases[] = {
    // A size no memory holds fails the file; sizes below 1 leave the image as it is.
    {"--width=%v --height=%v", Outcome::NotWritten, Outcome::Written},
    {"--width=%v --height=%v --width-unit=percent --height-unit=percent", Outcome::NotWritten, Outcome::Written},
    {"--width=%v --height=%v --keep-aspect-ratio", Outcome::NotWritten, Outcome::Written},
    {"--width=%v --height=8 --keep-aspect-ratio", Outcome::NotWritten, Outcome::Written},
    // Angles outside 1..359 turn nothing.
    {"--rotation=%v", Outcome::Written, Outcome::Written},
    {"--rotation=%v --rotation-type=advanced", Outcome::Written, Outcome::Written},
    {"--fr-solid-left=%v", Outcome::Written, Outcome::Written},
    {"--fr-solid-right=%v", Outcome::Written, Outcome::Written},
    {"--fr-solid-top=%v", Outcome::Written, Outcome::Written},
    {"--fr-solid-bottom=%v", Outcome::Written, Outcome::Written},
    {"--fr-solid-left=%v --fr-solid-right=%v --fr-solid-top=%v --fr-solid-bottom=%v", Outcome::Written,
     Outcome::Written},
    // A text box larger than any canvas is left out; the file still converts.
    {kText + "--wm-text-padding=%v", Outcome::Written, Outcome::Written},
    {kText + "--wm-text-padding=%v --wm-text-alignment=center", Outcome::Written, Outcome::Written},
    {kText + "--wm-text-padding=%v --wm-text-alignment=right", Outcome::Written, Outcome::Written},
    {kText + "--wm-font-leading=%v", Outcome::Written, Outcome::Written},
    {kText + "--wm-font-leading=%v --wm-text-padding=%v", Outcome::Written, Outcome::Written},
    // A size below 1 point loads no font: the run stops with its error line.
    {kText + "--wm-font-size=%v", Outcome::Written, Outcome::NotWritten},
    {kText + "--wm-text-x-offset=%v --wm-text-y-offset=%v", Outcome::Written, Outcome::Written},
    {kText + "--wm-text-x-offset=%v --wm-text-position=bottomright", Outcome::Written, Outcome::Written},
    {kText + "--wm-text-y-offset=%v --wm-text-position=middlecenter", Outcome::Written, Outcome::Written},
    {kText + "--wm-text-rotation=%v", Outcome::Written, Outcome::Written},
    {kText + "--wm-text-boundary=frame --fr-solid-left=%v --fr-solid-right=%v --fr-solid-top=%v "
             "--fr-solid-bottom=%v",
     Outcome::Written, Outcome::Written},
    {kPicture + "--wm-image-x-offset=%v --wm-image-y-offset=%v", Outcome::Written, Outcome::Written},
    {kPicture + "--wm-image-x-offset=%v --wm-image-position=bottomcenter", Outcome::Written, Outcome::Written},
    {kPicture + "--wm-image-rotation=%v", Outcome::Written, Outcome::Written},
    {kPicture + "--wm-image-boundary=frame --fr-solid-left=%v --fr-solid-top=%v --wm-image-position=middleright",
     Outcome::Written, Outcome::Written},
    {"--threshold=%v", Outcome::Written, Outcome::Written},
    {"--file-timestamp=custom --file-timestamp-custom=%v", Outcome::Written, Outcome::Written},
};

std::string ProgramUnderTest() {
  const char* other = std::getenv("VANTOREL_UNDER_TEST");
  return other && *other ? other : VANTOREL_EXE;
}

std::string WithValue(std::string options, const std::string& value) {
  for (size_t at; (at = options.find("%v")) != std::string::npos;) options.replace(at, 2, value);
  return options;
}

class ExtremeValuesTest : public ::testing::Test {
protected:
  void SetUp() override {
    RunCommand("mkdir " + Quote(dir.File("in")));
    SaveBmp(MakeColourful(12, 8), dir.File("in/a.bmp"));
    SaveBmp(MakeColourful(4, 3), dir.File("logo.bmp"));
  }
  int Run(const std::string& options, std::string* output) {
    RunCommand("rm -rf " + Quote(dir.File("out")) + " && mkdir " + Quote(dir.File("out")));
    return RunCommand("cd " + Quote(dir.Path()) + " && XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " +
                          Quote(ProgramUnderTest()) + " -q -i in/a.bmp -o out -c png " + options,
                      output);
  }
  ScratchFolder dir;
};

}  // namespace

TEST_F(ExtremeValuesTest, EveryGeometryOptionTakesTheEndsOfItsRange) {
  for (const ExtremeCase& c : kCases) {
    for (const std::string& value : kExtremes) {
      const std::string options = WithValue(c.options, value);
      const Outcome expected = value[0] == '-' ? c.negative : c.positive;
      std::string output;
      const int status = Run(options, &output);
      EXPECT_EQ(output.find("runtime error"), std::string::npos) << options << "\n" << output;
      if (expected == Outcome::Written) {
        EXPECT_EQ(status, 0) << options << "\n" << output;
        EXPECT_EQ(ListFolder(dir.File("out")), std::vector<std::string>{"a.png"}) << options;
        EXPECT_EQ(IdentifySize(dir.File("out/a.png")), "12x8") << options;
      } else {
        EXPECT_EQ(status, 1) << options << "\n" << output;
        EXPECT_EQ(ListFolder(dir.File("out")), std::vector<std::string>{}) << options;
      }
    }
  }
}

// A band wider than the whole image covers it all in the band's colour, however far it reaches.
TEST_F(ExtremeValuesTest, AFrameBandBeyondTheImageCoversItInItsColour) {
  struct Band {
    const char* side;
    uint32_t colour;
  };
  const Band bands[] = {{"left", 0xFF0000}, {"right", 0x00FF00}, {"top", 0x0000FF}, {"bottom", 0xFFFF00}};
  const std::string colours =
      "--fr-solid-left-color=FF0000 --fr-solid-right-color=00FF00 --fr-solid-top-color=0000FF "
      "--fr-solid-bottom-color=FFFF00 ";
  for (const Band& band : bands) {
    for (const std::string value : {"100", "1073741824", "2147483647"}) {
      const std::string options = colours + "--fr-solid-" + band.side + "=" + value;
      std::string output;
      ASSERT_EQ(Run(options, &output), 0) << options << "\n" << output;
      const RgbImage image = DecodeWithImageMagick(dir.File("out/a.png"));
      ASSERT_EQ(image.width * image.height, 96u) << options;
      for (const uint32_t pixel : image.pixels) ASSERT_EQ(pixel, band.colour) << options;
    }
  }
}
