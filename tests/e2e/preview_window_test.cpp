// The preview window of the built program, used as a user with a screen reader uses it: opened by a
// double click on a row and by Ctrl+P, read through its accessible names, and its output size
// compared with the file the conversion then writes.
#include "support/test_files.h"
#include "window_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Read(const std::string& command) { return "/usr/bin/python3 \"$read\" " + command + "\n"; }

// Adds `path` (relative to the session's folder) through the input chooser and its file dialog, and
// waits for its row.
std::string AddFile(const std::string& path, const std::string& row) {
  return Read("press 'Add Input Files...' &") + Read("wait dialog 'Add Input Files...'") +
         Read("press 'Add Input File...' &") + Read("wait label 'File name:'") +
         "focus_window '^Select Input Files$' && { xdotool type --delay 10 " + Quote(path) +
         "; xdotool key Return; }\n" + Read("wait '' " + Quote(row)) + "wait_closed '^Select Input Files$'\n";
}

// Waits until the preview says it shows its latest conversion, then reads every control.
const std::string kPreviewShown = Read("wait label 'Up to date'") + Read("values");

// Converts with F5 in the main window and closes the outcome with Enter.
const std::string kConvert = "keys_to '^Tarnwick 2\\.5$' F5\n" + Read("wait dialog 'Conversion complete (1/1)'") +
                             "keys_to '^Conversion complete' Return\nwait_closed '^Conversion complete'\n";

// Closes the preview with Escape, then converts.
const std::string kCloseAndConvert = "keys_to '^Preview$' Escape\nwait_closed '^Preview$'\n" + kConvert;

const Control* Shown(const std::vector<Control>& controls, const std::string& role, const std::string& name) {
  for (const Control& control : controls)
    if (control.role == role && control.name == name && control.showing) return &control;
  return nullptr;
}

// A shown label of the preview, found by what it tells (its description); its name is its text.
std::string Readout(const std::vector<Control>& controls, const std::string& what) {
  for (const Control& control : controls)
    if (control.role == "label" && control.description == what && control.showing) return control.name;
  return "<not shown>";
}

// "Output size: 1,234 bytes (1.2 KB)" as the number of bytes it counts.
uint64_t Bytes(const std::string& shown) {
  const size_t colon = shown.find(": ");
  if (colon == std::string::npos) return 0;
  std::string digits;
  for (const char c : shown.substr(colon + 2, shown.find(' ', colon + 2) - colon - 2))
    if (c != ',') digits += c;
  return digits.empty() ? 0 : std::stoull(digits);
}

class PreviewWindowSession : public ::testing::Test {
protected:
  void SetUp() override {
    RunCommand("mkdir -p " + Quote(work.File("in")));
    ASSERT_EQ(RunCommand("/usr/bin/convert -seed 3 -size 200x150 plasma:fractal -blur 0x1 BMP3:" +
                         Quote(work.File("in/photo.bmp"))),
              0);
  }
  ScratchFolder work;
};

}  // namespace

TEST_F(PreviewWindowSession, ADoubleClickedRowShowsTheJpegSizeTheConversionWrites) {
  const std::string config = "[Output]\r\nFormat = jpg\r\nJPG Quality = 40\r\n";
  const std::string row = work.File("in/photo.bmp");
  // The row's place on the screen from the reader, then two clicks on it.
  const std::string doubleClick = "cell=$(/usr/bin/python3 \"$read\" dump | grep -F '|" + row +
                                  "|' | head -n 1 | cut -d'|' -f3)\n"
                                  "IFS=, read -r x y w h <<<\"$cell\"\n"
                                  "xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 100 1\n";
  const Session session =
      RunReadSession(AddFile("in/photo.bmp", row) + doubleClick + kPreviewShown + Read("press 'Actual Size (1:1)'") +
                         Read("wait label 'Zoom: 100 %'") + Read("press Output") + Read("values") + kCloseAndConvert,
                     config, work.Path());
  EXPECT_EQ(session.exit, 0) << session.log;
  ASSERT_EQ(session.controls.size(), 2u) << session.log;

  const std::vector<Control>& shown = session.controls[0];
  EXPECT_EQ(Readout(shown, "Source"), "Source: photo.bmp, 200 × 150") << session.log;
  EXPECT_EQ(Readout(shown, "Output"), "Output: JPG, 200 × 150") << session.log;
  EXPECT_EQ(Bytes(Readout(shown, "Source size:")), ReadBytes(row).size()) << session.log;
  const uint64_t outputBytes = Bytes(Readout(shown, "Output size:"));
  EXPECT_GT(outputBytes, 0u) << session.log;
  EXPECT_EQ(outputBytes, ReadBytes(work.File("in/photo.jpg")).size()) << session.log;
  for (const char* button : {"Side by Side", "Source", "Output"})
    EXPECT_NE(Shown(shown, "radio button", button), nullptr) << button;
  for (const char* button : {"Actual Size (1:1)", "Zoom In", "Zoom Out", "Close"})
    EXPECT_NE(Shown(shown, "push button", button), nullptr) << button;
  // Fitted at first: the button that fits the pictures shows as pressed.
  ASSERT_NE(Shown(shown, "check box", "Fit to Window"), nullptr);
  EXPECT_TRUE(Shown(shown, "check box", "Fit to Window")->checked);

  // After "Output" only the output's picture is shown, at one screen pixel per image pixel.
  const std::vector<Control>& switched = session.controls[1];
  EXPECT_TRUE(Shown(switched, "radio button", "Output")->checked);
  EXPECT_EQ(Readout(switched, "Zoom:"), "Zoom: 100 %");
  EXPECT_EQ(Readout(switched, "Source"), "<not shown>");
  EXPECT_EQ(Readout(switched, "Output"), "Output: JPG, 200 × 150");
}

TEST_F(PreviewWindowSession, CtrlPShowsThePngSizeAConversionWritesWhileItStaysOpen) {
  const std::string config = "[Output]\r\nFormat = png\r\nPNG Compression = 3\r\n";
  const std::string row = work.File("in/photo.bmp");
  const Session session = RunReadSession(AddFile("in/photo.bmp", row) + Read("focus tree Filename") +
                                             "keys_to '^Tarnwick 2\\.5$' ctrl+a ctrl+p\n" + kPreviewShown + kConvert,
                                         config, work.Path());
  // The preview stayed open through the conversion, and Alt+X in the main window ended the program.
  EXPECT_EQ(session.exit, 0) << session.log;
  ASSERT_EQ(session.controls.size(), 1u) << session.log;
  const std::vector<Control>& shown = session.controls[0];
  EXPECT_EQ(Readout(shown, "Output"), "Output: PNG, 200 × 150") << session.log;
  const uint64_t outputBytes = Bytes(Readout(shown, "Output size:"));
  EXPECT_GT(outputBytes, 0u) << session.log;
  EXPECT_EQ(outputBytes, ReadBytes(work.File("in/photo.png")).size()) << session.log;
}
